#!/usr/bin/env python3
"""Tovaro against the floor: a bare component window and SciTE, side by side.

Every figure is taken for each program in turn within one round, and the
rounds repeat (medians are printed), so a machine whose load drifts treats
all three alike:

  start-up      process start until the window is visible and the process's
                CPU time (utime + stime) has not moved for 300 ms
  open 1k/100k  the same, started with a 1,000- or 100,000-line Java file
  key           CPU time per key while 300 characters (words and spaces, so
                a completion list shows and hides) are typed at the end of
                the 1,000-line file, until quiet again
  RSS           resident memory with the 1,000-line file, when idle
  wake-ups      poll/ppoll/epoll_wait calls that return during 10 idle
                seconds (strace -f on the process and its threads), from
                --settle seconds (5) after the open: the work an open starts
                (the compile server's start, the first check as you type)
                is over by then

With --without-checks a fourth column times Tovaro with checking as you type
turned off, in the same rounds (checks run in the compile server, so the
window's CPU per key should not differ).

With --callgrind each program also runs once under valgrind's callgrind and
the instruction counts of start-up, opening and typing (the first 100 of
the characters) are printed: they do not depend on the machine's load.

Runs on its own X display (Xvfb, --display, default :91) with a session bus
(it restarts itself under dbus-run-session when none is given). Needs Xvfb,
xdotool, strace, SciTE and valgrind. Build first:

    cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVARO_BENCH=ON
    cmake --build build-rel -j2 --target tovaro tqc compile_server bare_window
    tools/measure_speed.py --build build-rel --rounds 5 [--callgrind]
"""
import argparse
import glob
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
TYPED = ("public static void main string args system out println value count index "
         "result buffer string builder append length integer parse")
TYPED = (TYPED + " " + TYPED + " " + TYPED)[:300]
CALLGRIND_TYPED = TYPED[:100]  # under valgrind every key costs fifty times as long


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def cpu_ns(pid):
    """The CPU time of every thread of the process, in nanoseconds."""
    total = 0
    for stat in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(stat) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def window_of(pid):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    ids = result.stdout.split()
    return ids[-1] if result.returncode == 0 and ids else None


def wait_quiet(process, start, quiet_s, limit_s=120, slack=0):
    """Waits until the window shows and the CPU time has moved by no more than
    `slack` ticks for quiet_s (a focused editor's caret blinks: under valgrind
    each blink costs ticks); gives the milliseconds from start to the later of
    the two."""
    shown = None
    last_ticks = -1
    last_change = start
    while True:
        if process.poll() is not None:
            raise RuntimeError(f"{process.args[0]} ended with {process.returncode}")
        now = time.monotonic()
        ticks = cpu_ticks(process.pid)
        if last_ticks < 0 or ticks - last_ticks > slack:
            last_ticks, last_change = ticks, now
        if shown is None and window_of(process.pid):
            shown = now
        if shown is not None and now - last_change >= quiet_s:
            return (max(last_change, shown) - start) * 1000
        if now - start > limit_s:
            raise RuntimeError(f"{process.args[0]}: not quiet within {limit_s} s")
        time.sleep(0.01)


def stop(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def type_text(pid, text=TYPED):
    window = window_of(pid)
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False, stderr=subprocess.DEVNULL)
    subprocess.run(["xdotool", "key", "--window", window, "ctrl+End"], check=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def idle_wakeups(pid, seconds, folder):
    log = os.path.join(folder, f"strace.{pid}")
    tracer = subprocess.Popen(["strace", "-f", "-p", str(pid), "-e", "trace=poll,ppoll,epoll_wait", "-o", log],
                              stderr=subprocess.DEVNULL)
    time.sleep(1)  # attached to every thread
    with open(log) as f:
        before = sum(1 for line in f if re.search(r"\) += ", line))
    time.sleep(seconds)
    with open(log) as f:
        after = sum(1 for line in f if re.search(r"\) += ", line))
    tracer.send_signal(signal.SIGINT)
    tracer.wait()
    return after - before


def children_rss_mib(pid, name):
    total = 0
    for stat in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(stat) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            child = int(stat.split("/")[2])
            if int(fields[1]) == pid and name in open(f"/proc/{child}/cmdline", "rb").read().decode(errors="replace"):
                total += rss_kib(child)
        except (OSError, ValueError):
            pass
    return total / 1024


def java_file(path, lines):
    body = ["public class Main {", "  public static void main(String[] args) {",
            "    int count = 123; // a line comment", "    String text = \"text\" + count;",
            "    System.out.println(text.length());", "  }", "  /* a block", "     comment */",
            "  private static int twice(int value) { return value * 2; }", "}"]
    with open(path, "w") as f:
        for i in range(lines):
            f.write(body[i % len(body)] + "\n")


def one_round(programs, files, folder, results, idle_s, settle_s):
    for name, argv in programs.items():
        start = time.monotonic()
        p = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            results[name]["start-up ms"].append(wait_quiet(p, start, 0.3))
        finally:
            stop(p)
    for name, argv in programs.items():
        start = time.monotonic()
        p = subprocess.Popen(argv + [files["1k"]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            results[name]["open 1k ms"].append(wait_quiet(p, start, 0.3))
            time.sleep(settle_s)
            results[name]["idle wake-ups"].append(idle_wakeups(p.pid, idle_s, folder))
            results[name]["RSS MiB"].append(rss_kib(p.pid) / 1024)
            if name.startswith("tovaro"):
                results[name]["compile server RSS MiB"].append(children_rss_mib(p.pid, "CompileServer"))
            before = cpu_ns(p.pid)
            type_text(p.pid)
            wait_quiet(p, time.monotonic(), 0.3)
            results[name]["CPU per key ms"].append((cpu_ns(p.pid) - before) / 1e6 / len(TYPED))
        finally:
            stop(p)
    for name, argv in programs.items():
        start = time.monotonic()
        p = subprocess.Popen(argv + [files["100k"]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            results[name]["open 100k ms"].append(wait_quiet(p, start, 0.3))
        finally:
            stop(p)


def callgrind_totals(path):
    with open(path) as f:
        for line in f:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    return 0


def callgrind_run(argv, folder, typing):
    """Instructions to idle and, when typing, for the typed characters."""
    out = os.path.join(folder, "cg.%p")
    start = time.monotonic()
    p = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + argv,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    figures = []
    try:
        wait_quiet(p, start, 2.0, limit_s=600)
        for step in ([None, "type"] if typing else [None]):
            if step == "type":
                subprocess.run(["callgrind_control", "-z", str(p.pid)], stdout=subprocess.DEVNULL, check=True)
                type_text(p.pid, CALLGRIND_TYPED)
                wait_quiet(p, time.monotonic(), 3.0, limit_s=900, slack=5)
            dumps = set(glob.glob(os.path.join(folder, f"cg.{p.pid}*")))
            subprocess.run(["callgrind_control", "-d", str(p.pid)], stdout=subprocess.DEVNULL, check=True)
            new = sorted(set(glob.glob(os.path.join(folder, f"cg.{p.pid}*"))) - dumps)
            figures.append(callgrind_totals(new[-1]) if new else 0)
    finally:
        stop(p)
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-rel")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10)
    parser.add_argument("--settle", type=float, default=5)
    parser.add_argument("--display", default=":91")
    parser.add_argument("--callgrind", action="store_true")
    parser.add_argument("--without-checks", action="store_true",
                        help="also time Tovaro with checking as you type off, in the same rounds")
    args = parser.parse_args()
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)

    build = os.path.abspath(args.build)
    folder = tempfile.mkdtemp(prefix="measure_speed.")
    xvfb = None
    try:
        os.environ["DISPLAY"] = args.display
        if subprocess.run(["xdotool", "getdisplaygeometry"], stderr=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL).returncode != 0:
            xvfb = subprocess.Popen(["Xvfb", args.display, "-noreset", "-screen", "0", "1920x1080x24"],
                                    stderr=subprocess.DEVNULL)
            time.sleep(1)
        # A home of its own: no remembered settings, sessions or recovery copies.
        for variable, sub in [("HOME", "home"), ("XDG_CONFIG_HOME", "home/.config"),
                              ("XDG_DATA_HOME", "home/.local/share"), ("XDG_STATE_HOME", "home/.local/state"),
                              ("XDG_CACHE_HOME", "home/.cache")]:
            os.makedirs(os.path.join(folder, sub), exist_ok=True)
            os.environ[variable] = os.path.join(folder, sub)
        files = {"1k": os.path.join(folder, "Main1k.java"), "100k": os.path.join(folder, "Main100k.java")}
        java_file(files["1k"], 1000)
        java_file(files["100k"], 100000)
        programs = {"tovaro": [os.path.join(build, "tovaro"), "--new-instance"],
                    "bare": [os.path.join(build, "bare_window")],
                    "scite": [shutil.which("scite") or "scite"]}
        if args.without_checks:
            programs["tovaro-nocheck"] = ["env", "TOVARO_SETTING_EDITING_CHECKASYOUTYPE=false"] + programs["tovaro"]

        if args.callgrind:
            print("instructions (callgrind), one run each")
            print(f"{'program':8} {'start-up':>14} {'open 1k':>14} {'open 100k':>14} {'per key':>12}")
            for name, argv in programs.items():
                # Under valgrind SciTE's blinking caret costs enough to never
                # look quiet; its blink is turned off for these runs only.
                if name == "scite":
                    argv = argv + ["-caret.period=0"]
                up = callgrind_run(argv, folder, False)[0]
                open1k, typed = callgrind_run(argv + [files["1k"]], folder, True)
                open100k = callgrind_run(argv + [files["100k"]], folder, False)[0]
                print(f"{name:8} {up:14,} {open1k:14,} {open100k:14,} {typed // len(CALLGRIND_TYPED):12,}", flush=True)

        names = ["start-up ms", "open 1k ms", "open 100k ms", "CPU per key ms", "RSS MiB", "idle wake-ups",
                 "compile server RSS MiB"]
        results = {name: {figure: [] for figure in names} for name in programs}
        for round_number in range(args.rounds):
            one_round(programs, files, folder, results, args.idle, args.settle)
            print(f"round {round_number + 1} of {args.rounds} done", file=sys.stderr, flush=True)
        print(f"medians of {args.rounds} interleaved rounds")
        print(f"| figure | {' | '.join(programs)} | tovaro/bare | tovaro/scite |")
        print("|---|" + "---|" * (len(programs) + 2))
        for figure in names:
            values = {name: statistics.median(results[name][figure]) if results[name][figure] else None
                      for name in programs}
            cells = ["—" if v is None else f"{v:.2f}" for v in values.values()]
            ratios = []
            for other in ("bare", "scite"):
                t, o = values["tovaro"], values.get(other)
                ratios.append(f"{t / o:.2f}×" if t is not None and o else "—")
            print(f"| {figure} | {' | '.join(cells)} | {' | '.join(ratios)} |")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
