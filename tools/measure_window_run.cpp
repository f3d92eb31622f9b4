// Measures compile-and-run through the real main window (run button clicked,
// output shown in the window's own pane, editor, markers and all), with the
// real shell and JDK, and prints:
//   - click to the first line of a hello program's output shown, and of a
//     300-line program's, against javac then java run directly on the same
//     file: cold (no compile server running) and warm (the server up);
//   - the compile server's resident memory when idle;
//   - click to the last of 200,000 lines shown, against the same program
//     writing to a file;
//   - the longest gap between ticks of a 1 ms timer while output streams.
// Built with -DTOVARO_BENCH=ON; run by tools/measure_window_run.sh.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/core/java_home.h"
#include "common/core/run_directory.h"
#include "common/core/texts.h"
#include "project/build_options_bar.h"
#include "project/core/project_template.h"
#include "project/tab_documents.h"
#include "runner/core/command_lines.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/compile_server_place.h"
#include "runner/core/shell_process.h"
#include "runner/output_pane.h"
#include "runner/run_pipeline.h"
#include "shell/main_window.h"
#include "translate/translate_file.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace tovaro;

namespace {

double msBetween(Clock::time_point a, Clock::time_point b) {
  // The conversion to a double count of milliseconds keeps the fraction, so a gap of 1,500
  // microseconds comes out as 1.5. The result is negative if b is earlier than a.
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Runs the event loop until `done` holds; returns the longest gap between
// ticks of a 1 ms timer (the longest the window could not answer).
double runUntil(const std::function<bool()>& done) {
  // `done` is checked only inside the timer's handler, so even a condition that already holds
  // costs one tick. There is no time limit: callers must wait for something that is bound to
  // happen. A handler that blocks the thread for 40 ms delays the next tick and so shows up as a
  // gap of about 40 ms.
  QEventLoop loop;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  auto last = Clock::now();
  double longest = 0;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    auto now = Clock::now();
    longest = std::max(longest, msBetween(last, now));
    // Taken before `done()` runs, so the time the check itself needs falls into the next gap.
    // Checks should therefore stay cheap where the returned gap is used.
    last = now;
    if (done()) loop.quit();
  });
  tick.start(1);
  loop.exec();
  return longest;
}

double timeCommand(const std::string& command) {
  auto start = Clock::now();
  // Blocks this thread until the command ends, so the window handles no events meanwhile. A
  // failing command is only reported on stderr; its time is still returned and enters the figures.
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  return msBetween(start, Clock::now());
}

void writeGbk(const fs::path& file, const std::string& utf8) {
  // The temporary stream is closed at the end of the statement, so the whole file is on disk when
  // the function returns.
  std::ofstream(file, std::ios::binary) << utf8ToGbk(utf8);
}

// Takes its own copy, because sorting the caller's vector would lose the order of the runs. {5, 1,
// 3} gives 3, {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5, and no values give 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Returns the figure with its unit, as the kernel writes it: the search starts at index 6, just
// past "VmRSS:", and skips the blanks. The result is "?" when the process is gone or the pid is
// negative, since the file then cannot be opened.
std::string resident(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return line.substr(line.find_first_not_of(" \t", 6));
  return "?";
}

// A 300-line Java program whose first output line comes at once.
std::string threeHundredLines() {
  std::string text =
      "public class Long300 {\n  public static void main(String[] args) {\n"
      "    System.out.println(\"开始\");\n    long sum = 0;\n";
  // The length follows from this number: 4 opening lines, 49 calls, 2 lines to end main, 49
  // methods of 5 lines each and the closing brace make 301.
  int methods = 49;
  for (int i = 0; i < methods; ++i)
    text += "    sum += f" + std::to_string(i) + "(" + std::to_string(i) + ");\n";
  text += "    System.out.println(sum);\n  }\n";
  // Each method has its own factor, so the bodies differ. f3 is called with 3 and returns (0 + 1 +
  // 2) * 4 = 12.
  for (int i = 0; i < methods; ++i)
    text += "  static long f" + std::to_string(i) +
            "(int n) {\n    java.util.List<Integer> xs = new java.util.ArrayList<>();\n"
            "    for (int k = 0; k < n; k++) xs.add(k * " +
            std::to_string(i + 1) +
            ");\n"
            "    return xs.stream().mapToLong(Integer::longValue).sum();\n  }\n";
  return text + "}\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it is measured
  prepareProcessForRuns();
  QApplication app(argc, argv);
  MainWindow window;  // reads its data from the program's folder
  window.show();
  std::string pattern = (fs::temp_directory_path() / "tovaro-measure-XXXXXX").string();
  fs::path root = ::mkdtemp(pattern.data());
  // Must be read before the next line replaces the run directory: the path of the client program
  // is built from the old value, while the server is started with the new one.
  const std::string tools = runDirectory();  // tqc and the compile server
  setRunDirectory(root.string());
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const int lines = 200000;

  fs::path hello = root / "Hello.tq";
  writeGbk(hello,
           "主类 Hello\r\n\t\r\n\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n"
           "\t\t系统.输出.打印换行(\"你好，世界\");\r\n\t\t\r\n\t\t\r\n\t结束 函数\t\r\n\t\r\n结束 主类\t");
  fs::path many = root / "Many.java";
  writeGbk(many,
           "public class Many { public static void main(String[] a) {\n"
           "  for (int i = 0; i < " +
               std::to_string(lines) +
               "; i++)\n"
               "    System.out.println(\"第\" + i + \"行 输出 the quick brown fox\"); } }\n");

  QPushButton* run = window.controls().runButton;
  OutputPane* pane = window.outputPane();
  QComboBox* kind = window.buildOptions().kindBox();
  // `tab` has to be the index the new tab will get, because the wait ends only when the count
  // equals tab + 1. Opening the first file as tab 2 waits for three tabs, so two must exist
  // beforehand, and files must be opened in ascending order.
  auto open = [&](const fs::path& file, int tab) {
    window.onFileDropped(QString::fromStdString(file.string()));
    runUntil([&] { return window.tabs().count() == tab + 1; });
    window.tabs().selectTab(tab);
  };
  open(hello, 2);
  open(many, 3);

  CompileServerLauncher* server = window.compileServer();
  std::string javac = realPath(findJavaHome().value_or("") + "/bin/javac");
  // Stays empty if there is no private runtime folder. Otherwise the path depends on the javac in
  // use and on the run directory, so both must match what the server is started with, or
  // serverReady would watch the wrong path.
  std::string socket;
  if (auto folder = privateRuntimeFolder())
    socket = compileServerPaths(*folder, compileServerFingerprint(javac, realPath(root.string()))).socket;
  // SIGTERM: the server removes its socket, so no stale one is taken for it.
  auto stopServer = [&] {
    if (!server) return;
    pid_t pid = server->serverPid();
    // Only a positive pid may be passed: kill takes 0 as the whole process group and -1 as every
    // process it may signal.
    if (pid > 0) ::kill(pid, SIGTERM);
    runUntil([&] { return server->serverPid() < 0; });
  };
  auto serverReady = [&] {
    if (!server) return;
    // The appearance of the socket is what counts as ready; a started process alone is not enough.
    server->ensureStarted(runDirectory());
    runUntil([&] { return isOwnPrivateSocket(socket); });
  };

  struct Program {
    const char* name;
    int tab;
    const char* kind;
    // Timing stops as soon as this text appears anywhere in the pane.
    QString firstLine;
    std::string direct;  // javac then java, run directly
  };
  fs::path direct = root / "direct";
  // Translated once, outside the timed command, so the direct figure for this program contains no
  // translation time.
  translateFileIntoFolder(hello.string(), "Hello", direct.string());
  auto directLines = commandLines(translatedRunUnit(direct.string() + "/", "Hello", TextEncoding::Gbk));
  fs::path longer = root / "Long300.java";
  writeGbk(longer, threeHundredLines());
  open(longer, 4);
  auto longLines = commandLines(tabRunUnit(longer.string(), "Long300.java", TextEncoding::Gbk));
  // The tab numbers must agree with those given to `open`. Quoting makes the whole chain one
  // argument for bash, and the redirection outside the quotes covers everything the chain prints.
  Program programs[] = {
      {"hello", 2, kKindChineseSource, QStringLiteral("你好，世界"),
       "bash -c " + shellQuote(directLines[0] + " && " + directLines[1] + " && java Hello") + " >/dev/null"},
      {"300-line program", 4, kKindPlainJava, QStringLiteral("开始"),
       "bash -c " + shellQuote(longLines[0] + " && " + longLines[1] + " && java Long300") + " >/dev/null"},
  };
  std::printf(
      "click to first output line shown through the window vs javac then java run directly\n"
      "  (plain: the compile line is javac itself, as with TOVARO_COMPILE_SERVER=off; cold: tqc javac,\n"
      "  no server running; warm: tqc javac, the server up and required to serve)\n");
  if (!server) std::printf("  the compile server is off: only plain runs\n");
  const std::string client = tools + "/tqc";
  const QString notServed = QStringLiteral("no compile server served");
  // The values index modeNames, so both lists must keep the same order.
  enum Mode { kPlain, kCold, kWarm };
  const char* modeNames[] = {"plain", "cold", "warm"};
  for (const Program& program : programs) {
    window.tabs().selectTab(program.tab);
    kind->setCurrentText(QString::fromUtf8(program.kind));
    for (Mode mode : {kPlain, kCold, kWarm}) {
      if (mode != kPlain && !server) continue;
      // Each mode begins without a server, so nothing warmed up by the previous mode carries over.
      stopServer();
      if (mode == kPlain)
        window.pipeline().useCompileServer("", nullptr);
      else
        window.pipeline().useCompileServer(client, server);
      // The variable is cleared for the other modes because the warm runs of one program are
      // followed by the plain runs of the next.
      if (mode == kWarm)
        ::setenv(kCompileServerSwitch, "only", 1);
      else
        ::unsetenv(kCompileServerSwitch);
      std::vector<double> ides, directs;
      int unserved = 0;
      for (int i = 0; i < runs; ++i) {
        // Done before the clock starts, so the server's start-up is not counted in a warm run.
        if (mode == kWarm) serverReady();
        auto start = Clock::now();
        run->click();
        runUntil([&] {
          QString text = pane->toPlainText();
          // The second text ends the wait for a run that the server did not serve, whose program
          // output may never come.
          return text.contains(program.firstLine) || text.contains(notServed);
        });
        ides.push_back(msBetween(start, Clock::now()));
        bool served = !pane->toPlainText().contains(notServed);
        // Adds 1 for an unserved run. Its times stay in the medians, which is why the summary line
        // carries a remark.
        unserved += !served;
        run->click();
        // Stopping earlier would find no pid to signal, and the delayed start would follow
        // afterwards. Stopping here also leaves the next run cold.
        if (mode == kCold) {
          // The run starts the server a moment later; it must not warm up
          // during the direct run.
          runUntil([&] { return msBetween(start, Clock::now()) > RunPipeline::kServerStartDelayMs + 200; });
          stopServer();
        }
        directs.push_back(timeCommand(program.direct));
        std::printf("  %s, %s: run %d: IDE %.0f ms%s, direct %.0f ms\n", program.name, modeNames[mode], i + 1,
                    ides.back(), served ? "" : " (NOT SERVED)", directs.back());
      }
      // Negative means the window was faster: medians of 900 ms and 1,000 ms print as -10.0%.
      std::printf("  %s, %s: median IDE %.0f ms, direct %.0f ms (%+.1f%%)%s\n", program.name, modeNames[mode],
                  median(ides), median(directs), 100.0 * (median(ides) - median(directs)) / median(directs),
                  unserved ? " some not served" : "");
    }
  }
  ::unsetenv(kCompileServerSwitch);
  window.pipeline().useCompileServer(server ? client : "", server);
  if (server) {
    serverReady();
    window.tabs().selectTab(4);
    kind->setCurrentText(QString::fromUtf8(kKindPlainJava));
    for (int i = 0; i < 3; ++i) {
      run->click();
      runUntil([&] { return pane->toPlainText().contains(QStringLiteral("开始")); });
      run->click();
    }
    auto idle = Clock::now();
    // Waiting in the event loop instead of sleeping keeps the window responsive during the idle
    // time.
    runUntil([&] { return msBetween(idle, Clock::now()) > 5000; });
    std::printf("compile server resident memory, idle 5 s after 3 compiles: %s\n",
                resident(server->serverPid()).c_str());
  }

  std::string compileMany =
      "bash -c " + shellQuote(commandLines(tabRunUnit(many.string(), "Many.java", TextEncoding::Gbk))[0]);
  // Quoted twice: the inner quotes protect the folder name from bash, the outer ones carry the
  // command through the shell that std::system starts. It needs the class compiled by compileMany,
  // so that command is timed first.
  std::string manyToFile =
      "bash -c " + shellQuote("cd " + shellQuote(root.string()) + " && java Many > many.txt");
  std::printf(
      "200,000 lines, through the window: click to last line shown vs javac then java writing to a file\n");
  window.tabs().selectTab(3);
  kind->setCurrentText(QString::fromUtf8(kKindPlainJava));
  serverReady();
  // The program counts from 0, so the last of 200,000 lines bears the number 199999.
  const QString last =
      QString::fromStdString("第" + std::to_string(lines - 1) + "行 输出 the quick brown fox");
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    run->click();
    // The clock for the total starts before the click but the gap is watched only from here, so
    // work done inside the click handler counts in `ide` and not in `stall`.
    double stall = runUntil([&] {
      // The program's last line is followed by the end-of-program line.
      const QTextDocument* document = pane->document();
      // Looks at the last four blocks only, as copying the full text at every tick would itself
      // cause the gaps being measured. While the document is still shorter than that, the block
      // number is negative and the block found has no text, so it does not match.
      for (int back = 1; back <= 4; ++back)
        if (document->findBlockByNumber(document->blockCount() - back).text() == last) return true;
      return false;
    });
    double ide = msBetween(start, Clock::now());
    run->click();
    double compile = timeCommand(compileMany);
    double toFile = timeCommand(manyToFile);
    // A ratio above 1 means the window took longer: 3,000 ms against 800 + 1,200 ms prints as
    // 1.50.
    std::printf(
        "  run %d: IDE %.0f ms, direct %.0f ms (javac %.0f + java > file %.0f), ratio %.2f; "
        "longest UI stall %.1f ms\n",
        i + 1, ide, compile + toFile, compile, toFile, ide / (compile + toFile), stall);
  }
  fs::remove_all(root);
  return 0;
}
