// Soak test of run and stop through the real main window: CYCLES times
// (200 by default) the run button starts a small program (it prints, starts
// a `setsid sleep` that leaves its session, and loops) and, once it prints,
// the button stops it. Prints what this process holds before and after
// (threads, file descriptors, resident memory, child processes) and the
// processes of runs left over. Built with -DTOVARO_BENCH=ON; run by
// tools/soak_run_stop.sh.
#include <dirent.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/core/source_file.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/shell_process.h"
#include "runner/core/shell_process_tree.h"
#include "runner/output_pane.h"
#include "runner/run_pipeline.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;
using namespace tovaro;

namespace {

int entriesIn(const char* folder) {
  int count = 0;
  if (DIR* dir = ::opendir(folder)) {
    while (dirent* item = ::readdir(dir))
      if (item->d_name[0] != '.') ++count;
    ::closedir(dir);
  }
  return count;
}

long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
  return -1;
}

struct Held {
  int threads, fds, children, runProcesses;
  long rssKb;
};

// Processes carrying the mark of one of this process's runs.
int runProcesses() {
  std::string prefix = std::string(kRunMarkVariable) + "=" + std::to_string(::getpid()) + "-";
  int count = 0;
  for (const ProcessEntry& entry : readProcessTable()) {
    if (entry.zombie) continue;
    std::string environment = readFileBytes("/proc/" + std::to_string(entry.pid) + "/environ").value_or("");
    if (environment.starts_with(prefix) || environment.find('\0' + prefix) != std::string::npos) ++count;
  }
  return count;
}

Held held(pid_t compileServer) {
  int children = 0;
  for (const ProcessEntry& entry : readProcessTable())
    if (entry.parent == ::getpid() && entry.pid != compileServer) ++children;
  return {entriesIn("/proc/self/task"), entriesIn("/proc/self/fd"), children, runProcesses(), residentKb()};
}

void print(const char* when, const Held& h) {
  std::printf("%-7s threads %3d  fds %3d  children %2d (zombies included)  run processes %2d  RSS %6.1f MB\n",
              when, h.threads, h.fds, h.children, h.runProcesses, h.rssKb / 1024.0);
}

// Runs the event loop until `done` or `ms` have passed; false on the limit.
bool waitFor(const std::function<bool()>& done, int ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void wait(int ms) {
  waitFor([] { return false; }, ms);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  prepareProcessForRuns();
  int cycles = argc > 1 ? std::atoi(argv[1]) : 200;
  QApplication app(argc, argv);
  MainWindow window;
  window.show();

  std::string pattern = (fs::temp_directory_path() / "tovaro-soak-XXXXXX").string();
  fs::path folder = ::mkdtemp(pattern.data());
  std::string sleepFor = std::to_string(6000000 + ::getpid() % 1000000);
  std::ofstream(folder / "Soak.java")
      << "public class Soak { public static void main(String[] a) throws Exception {\n"
         "  new ProcessBuilder(\"setsid\", \"sleep\", \"" +
             sleepFor +
             "\").start();\n"
             "  System.out.println(\"tick\");\n"
             "  while (true) Thread.sleep(20); } }\n";
  window.onFileDropped(QString::fromStdString((folder / "Soak.java").string()));
  auto* runButton = window.findChild<QPushButton*>(QStringLiteral("超级按钮EX1"));
  auto shown = [&] {
    window.outputPane()->flushOutput();
    return window.outputPane()->toPlainText();
  };
  wait(1000);  // the file is open

  std::vector<double> stopMs;  // each stop click, handler included
  auto cycle = [&](int i) {
    runButton->click();
    if (!waitFor([&] { return shown().contains(QStringLiteral("tick\n")); }, 120000)) {
      std::fprintf(stderr, "cycle %d: the program did not print:\n%s\n", i, shown().toStdString().c_str());
      std::exit(1);
    }
    auto clicked = std::chrono::steady_clock::now();
    runButton->click();
    stopMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - clicked).count());
  };
  auto serverPid = [&] { return window.compileServer() ? window.compileServer()->serverPid() : -1; };
  auto settle = [&] {
    waitFor([] { return runProcesses() == 0; }, 5000);
    wait(200);
  };

  // Warm-up: the compile server starts, caches and fonts fill.
  for (int i = 0; i < 5; ++i) cycle(i);
  settle();
  Held before = held(serverPid());
  auto start = std::chrono::steady_clock::now();
  int leftAfterStop = 0;  // cycles after whose stop a run process was still there 100 ms later
  for (int i = 0; i < cycles; ++i) {
    cycle(i);
    wait(100);
    if (runProcesses() != 0) ++leftAfterStop;
  }
  settle();
  Held after = held(serverPid());
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("%d run/stop cycles in %.0f s (compile server %s)\n", cycles, seconds,
              serverPid() > 0 ? "up" : "off");
  print("before", before);
  print("after", after);
  std::printf("RSS growth %.1f MB; cycles with a run process 100 ms after stop: %d\n",
              (after.rssKb - before.rssKb) / 1024.0, leftAfterStop);
  std::sort(stopMs.begin(), stopMs.end());
  std::printf("stop click (handler included): median %.1f ms, 95th percentile %.1f ms, longest %.1f ms\n",
              stopMs[stopMs.size() / 2], stopMs[stopMs.size() * 95 / 100], stopMs.back());
  fs::remove_all(folder);
  return 0;
}
