// Measures the window while a program floods the output pane without ever
// ending a line: the program is run through the real main window (run button,
// shell, JDK, output pane) on the offscreen platform and prints blocks of
// 'x' for SECONDS seconds (20 unless given); with "quiet" after SECONDS it
// prints 16 KiB once and then sleeps, for the figures of an idle window
// beside it on the same machine; with "lines" the blocks are lines of 64
// bytes, for the same figures under a flood of ordinary lines. Prints:
//   - this process's CPU time (all its threads: the window and the reading
//     thread) over the flood, as a share of one core;
//   - the longest lateness of a 10 ms timer (the longest the window could not
//     answer);
//   - how many bytes the program got written (it is slowed down when the
//     window reads slowly), and the pane's size and the resident memory at the end.
// Built with -DTOVARO_BENCH=ON; run by tools/measure_output_flood.sh.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/core/run_directory.h"
#include "project/build_options_bar.h"
#include "project/core/project_template.h"
#include "project/tab_documents.h"
#include "runner/output_pane.h"
#include "runner/run_pipeline.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace tovaro;

namespace {

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double cpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string resident() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return line.substr(line.find_first_not_of(" \t", 6));
  return "?";
}

// Runs the event loop until `done` holds; returns the longest lateness of a
// 10 ms timer's ticks.
double runUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  auto last = Clock::now();
  double longest = 0;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    auto now = Clock::now();
    longest = std::max(longest, msBetween(last, now) - 10);
    last = now;
    if (done()) loop.quit();
  });
  tick.start(10);
  loop.exec();
  return longest;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
  const std::string mode = argc > 2 ? argv[2] : "";
  const bool quiet = mode == "quiet";
  MainWindow window;
  window.show();
  std::string pattern = (fs::temp_directory_path() / "tovaro-flood-XXXXXX").string();
  fs::path root = ::mkdtemp(pattern.data());
  setRunDirectory(root.string());
  window.pipeline().useCompileServer("", nullptr);  // plain javac: nothing else runs beside

  // Prints 'x' in blocks of 4 KiB for `seconds` s, then writes how many
  // bytes it printed into written.txt.
  fs::path program = root / "Flood.java";
  fs::path written = root / "written.txt";
  std::ofstream(program) << "public class Flood { public static void main(String[] a) throws Exception {\n"
                            "  byte[] b = new byte[4096]; java.util.Arrays.fill(b, (byte) 'x');\n"
                         << (mode == "lines" ? "  for (int i = 63; i < b.length; i += 64) b[i] = '\\n';\n"
                                             : "")
                         << "  long end = System.nanoTime() + " << seconds << "L * 1000000000L, n = 0;\n"
                         << (quiet ? "  for (int i = 0; i < 4; i++) System.out.write(b, 0, b.length); "
                                     "System.out.flush(); n = 4 * b.length;\n"
                                     "  Thread.sleep(end / 1000000L - System.nanoTime() / 1000000L);\n"
                                   : "  while (System.nanoTime() < end) { System.out.write(b, 0, b.length); "
                                     "System.out.flush(); n += b.length; }\n")
                         << ""
                            "  java.nio.file.Files.writeString(java.nio.file.Path.of(\""
                         << written.string() << "\"), Long.toString(n)); } }\n";

  window.onFileDropped(QString::fromStdString(program.string()));
  runUntil([&] { return window.tabs().count() == 3; });
  window.tabs().selectTab(2);
  window.buildOptions().kindBox()->setCurrentText(QString::fromUtf8(kKindPlainJava));

  OutputPane* pane = window.outputPane();
  const QTextDocument* document = pane->document();
  window.controls().runButton->click();
  // The flood has begun once the pane holds more than the compile lines.
  runUntil([&] { return document->characterCount() > 8192; });
  double cpuStart = cpuSeconds();
  auto start = Clock::now();
  std::error_code error;
  double stall = runUntil([&] { return fs::file_size(written, error) > 0 && !error; });
  double wall = msBetween(start, Clock::now()) / 1000;
  double cpu = cpuSeconds() - cpuStart;
  pane->flushOutput();
  std::string bytes = "?";
  std::ifstream(written) >> bytes;
  std::printf(
      "%s, %d s, through the window:\n"
      "  window process CPU %.1f s in %.1f s (%.0f%% of one core)\n"
      "  longest lateness of a 10 ms timer: %.1f ms\n"
      "  bytes the program wrote: %s; pane: %d characters in %d lines; resident memory %s\n",
      quiet             ? "16 KiB, then a pause"
      : mode == "lines" ? "flood of 64-byte lines"
                        : "flood without line ends",
      seconds, cpu, wall, 100 * cpu / wall, stall, bytes.c_str(), document->characterCount(),
      document->blockCount(), resident().c_str());
  window.controls().runButton->click();
  fs::remove_all(root);
  return 0;
}
