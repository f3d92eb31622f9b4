#!/usr/bin/env python3
"""Opening a long file in Tovaro and in SciTE, side by side in one run.

For each program and round: start it with the file on its command line,
wait until its window is visible (xdotool), then until its CPU time
(utime + stime from /proc/PID/stat) has not moved for 300 ms. The figure is
the time from the start to the last CPU tick before that quiet spell. Then
the window stays open for --idle seconds and the ticks used meanwhile are
counted. Needs an X display, xdotool, and SciTE for the comparison. Start
Xvfb with -noreset: without it the server resets whenever its last client
leaves, and a program that starts meanwhile cannot connect.

    tools/measure_open.py --tovaro build/tovaro --lines 100000 --rounds 7
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def window_visible(pid):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return result.returncode == 0 and result.stdout.strip() != ""


def measure(argv, idle_seconds):
    start = time.monotonic()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        shown = None
        last_ticks = -1
        last_change = start
        while True:
            if process.poll() is not None:
                raise RuntimeError(f"{argv[0]} ended with {process.returncode} before it was quiet")
            now = time.monotonic()
            ticks = cpu_ticks(process.pid)
            if ticks != last_ticks:
                last_ticks = ticks
                last_change = now
            if shown is None and window_visible(process.pid):
                shown = now
            if shown is not None and now - last_change >= 0.3:
                break
            if now - start > 60:
                raise RuntimeError(f"{argv[0]}: no quiet spell within 60 s (window shown: {shown is not None})")
            time.sleep(0.01)
        busy_ms = (max(last_change, shown) - start) * 1000
        idle_start = cpu_ticks(process.pid)
        time.sleep(idle_seconds)
        idle_ticks = cpu_ticks(process.pid) - idle_start
        return busy_ms, idle_ticks
    finally:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def long_file(path, lines):
    pattern = ["主类 类甲", "  函数 公开_静态_无返回值 入口(文本型 参数) {",
               "    整数型 数 = 123;  // 行注释", "    系统.输出.打印换行(\"文本\" + 数);",
               "  }", "结束 主类"]
    with open(path, "wb") as f:
        for i in range(lines):
            f.write((pattern[i % len(pattern)] + f" {i}\r\n").encode("gb18030"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tovaro", required=True)
    parser.add_argument("--scite", default=shutil.which("scite"))
    parser.add_argument("--lines", type=int, default=100000)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--idle", type=float, default=10.0)
    args = parser.parse_args()

    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "long.tq")
    long_file(path, args.lines)
    programs = {"tovaro": [args.tovaro, path]}
    if args.scite:
        programs["scite"] = [args.scite, path]
    results = {name: [] for name in programs}
    idle = {name: [] for name in programs}
    for round_index in range(args.rounds):
        for name, argv in programs.items():  # alternating, so load hits both alike
            busy, ticks = measure(argv, args.idle if round_index == 0 else 0)
            results[name].append(busy)
            if round_index == 0:
                idle[name].append(ticks)
    print(f"{args.lines} lines, {os.path.getsize(path)} bytes, {args.rounds} rounds")
    for name in programs:
        values = results[name]
        print(f"{name:7} open until quiet: median {statistics.median(values):7.0f} ms"
              f"  (min {min(values):.0f}, max {max(values):.0f});"
              f"  idle {args.idle:.0f} s: {idle[name][0]} ticks")
    if "scite" in results:
        ratio = statistics.median(results["tovaro"]) / statistics.median(results["scite"])
        print(f"ratio tovaro / scite: {ratio:.2f}")
    shutil.rmtree(folder)


if __name__ == "__main__":
    sys.exit(main())
