// Measures the run pipeline with the real shell, the real JDK and a real
// output pane, and prints the figures:
//   - click to the first line of a hello program's output in the pane,
//     against javac then java run directly on the same file;
//   - click to the last of 200,000 lines shown, against the same program
//     writing to a file;
//   - the longest gap between ticks of a 1 ms timer while output streams
//     (the longest the window could not answer);
//   - the program's peak memory.
// Built with -DTOVARO_BENCH=ON; run by tools/measure_run.sh.
#include <QApplication>
#include <QEventLoop>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <time.h>

#include "build/command_lines.h"
#include "build/java_environment.h"
#include "build/output_pane.h"
#include "build/run_host.h"
#include "build/run_pipeline.h"
#include "common/run_directory.h"
#include "common/texts.h"
#include "translate/translate_file.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace tovaro;

namespace {

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

class Host : public RunHost {
 public:
  std::string path, title, kind;
  OutputPane pane;
  std::string currentTabPath() const override { return path; }
  std::string currentTabTitle() const override { return title; }
  TextEncoding currentTabEncoding() const override { return TextEncoding::Gbk; }
  bool currentTabModified() const override { return false; }
  std::string projectKind() const override { return kind; }
  void setEditorReadOnly(bool) override {}
  OutputPane& outputPane() override { return pane; }
  void showErrorCount(int64_t) override {}
  void showRunning(bool) override {}
  void gotoAndMarkLine(int) override {}
};

// CPU time of the calling thread, in ms.
double threadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

struct Stall {
  double wall = 0;  // longest gap between ticks of a 1 ms timer
  double busy = 0;  // longest CPU time the UI thread spent between two ticks
};

// Runs the event loop until `done` holds, watching how long the window could
// not answer: the wall-clock gap includes time the thread waited for a CPU
// on a loaded machine, the CPU time only what the thread itself did.
Stall runUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  auto last = Clock::now();
  double lastCpu = threadCpuMs();
  Stall stall;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    auto now = Clock::now();
    double cpu = threadCpuMs();
    stall.wall = std::max(stall.wall, msBetween(last, now));
    stall.busy = std::max(stall.busy, cpu - lastCpu);
    last = now;
    lastCpu = cpu;
    if (done()) loop.quit();
    lastCpu = threadCpuMs();  // the check itself is not the pane's work
  });
  tick.start(1);
  loop.exec();
  return stall;
}

std::string lastShownLine(OutputPane& pane) {
  const QTextDocument* document = pane.document();
  return document->findBlockByNumber(document->blockCount() - 2).text().toStdString();
}

double timeCommand(const std::string& command) {
  auto start = Clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  return msBetween(start, Clock::now());
}

// CPU time of this process (all its threads), in ms.
double cpuMs() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long statusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
  return 0;
}

void writeGbk(const fs::path& file, const std::string& utf8) { std::ofstream(file, std::ios::binary) << utf8ToGbk(utf8); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string pattern = (fs::temp_directory_path() / "tovaro-measure-XXXXXX").string();
  fs::path root = ::mkdtemp(pattern.data());
  setRunDirectory(root.string());
  JavaEnvironment env = setUpJavaEnvironment();
  if (!env.javaHome) {
    std::fprintf(stderr, "%s\n", env.problem.c_str());
    return 1;
  }
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const int lines = 200000;

  fs::path hello = root / "Hello.tq";
  writeGbk(hello,
           "主类 Hello\r\n\t\r\n\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n"
           "\t\t系统.输出.打印换行(\"你好，世界\");\r\n\t\t\r\n\t\t\r\n\t结束 函数\t\r\n\t\r\n结束 主类\t");
  fs::path many = root / "Many.java";
  writeGbk(many, "public class Many { public static void main(String[] a) {\n"
                 "  for (int i = 0; i < " + std::to_string(lines) + "; i++)\n"
                 "    System.out.println(\"第\" + i + \"行 输出 the quick brown fox\"); } }\n");

  Host host;
  host.pane.resize(900, 600);
  host.pane.show();
  RunPipeline pipeline(host);
  pipeline.setJavaEnvironment(env);

  // A direct copy of the translated hello, for javac and java run by hand.
  fs::path direct = root / "direct";
  translateFileIntoFolder(hello.string(), "Hello", direct.string());
  RunUnit directUnit = translatedRunUnit(direct.string() + "/", "Hello", TextEncoding::Gbk);
  auto directLines = commandLines(directUnit);
  std::string directHello = "bash -c " + shellQuote(directLines[0] + " && " + directLines[1] + " && java Hello") + " >/dev/null";

  std::printf("hello: click to first output line shown (IDE) vs javac then java run directly\n");
  for (int i = 0; i < runs; ++i) {
    host.path = hello.string(), host.title = "Hello.tq", host.kind = kKindChineseSource;
    auto start = Clock::now();
    pipeline.onRunButtonClicked();
    runUntil([&] {
      host.pane.flushOutput();  // not needed for correctness; the batch timer shows it anyway
      return host.pane.toPlainText().contains(QStringLiteral("你好，世界"));
    });
    double ide = msBetween(start, Clock::now());
    pipeline.onRunButtonClicked();
    double byHand = timeCommand(directHello);
    std::printf("  run %d: IDE %.0f ms, direct %.0f ms (%+.1f%%)\n", i + 1, ide, byHand, 100.0 * (ide - byHand) / byHand);
  }

  std::string compileMany = "bash -c " + shellQuote(commandLines(tabRunUnit(many.string(), "Many.java", TextEncoding::Gbk))[0]);
  std::string manyToFile = "bash -c " + shellQuote("cd " + shellQuote(root.string()) + " && java Many > many.txt");
  std::printf("200,000 lines: click to last line shown (IDE) vs javac then java writing to a file\n");
  long rssBefore = statusKb("VmRSS:");
  for (int i = 0; i < runs; ++i) {
    host.path = many.string(), host.title = "Many.java", host.kind = kKindPlainJava;
    std::string last = "第" + std::to_string(lines - 1) + "行 输出 the quick brown fox";
    auto start = Clock::now();
    double cpuStart = cpuMs();
    pipeline.onRunButtonClicked();
    Clock::time_point firstLine{};
    Stall stall = runUntil([&] {
      if (firstLine == Clock::time_point{} && host.pane.blockCount() > 4) firstLine = Clock::now();
      return lastShownLine(host.pane) == last;
    });
    auto end = Clock::now();
    double cpu = cpuMs() - cpuStart;
    double ide = msBetween(start, end);
    double streaming = msBetween(firstLine, end);
    pipeline.onRunButtonClicked();
    double compile = timeCommand(compileMany);
    double toFile = timeCommand(manyToFile);
    std::printf("  run %d: IDE %.0f ms (output streaming %.0f ms), direct %.0f ms (javac %.0f + java > file %.0f), "
                "ratio %.2f; streaming vs file %.2f; longest UI stall %.1f ms (of it UI work %.1f ms); IDE process CPU %.0f ms\n",
                i + 1, ide, streaming, compile + toFile, compile, toFile, ide / (compile + toFile), streaming / toFile,
                stall.wall, stall.busy, cpu);
  }
  std::printf("memory: RSS before streaming %ld KB, after %ld KB, peak %ld KB\n", rssBefore, statusKb("VmRSS:"),
              statusKb("VmHWM:"));
  fs::remove_all(root);
  return 0;
}
