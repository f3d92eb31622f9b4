// Measures compile-and-run through the real main window (run button clicked,
// output shown in the window's own pane, editor, markers and all), with the
// real shell and JDK, and prints:
//   - click to the first line of a hello program's output shown, against
//     javac then java run directly on the same file;
//   - click to the last of 200,000 lines shown, against the same program
//     writing to a file;
//   - the longest gap between ticks of a 1 ms timer while output streams.
// Built with -DTOVARO_BENCH=ON; run by tools/measure_window_run.sh.
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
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

#include "build/command_lines.h"
#include "build/output_pane.h"
#include "common/run_directory.h"
#include "common/texts.h"
#include "project/build_options_bar.h"
#include "project/project_template.h"
#include "project/tab_documents.h"
#include "shell/main_window.h"
#include "translate/translate_file.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace tovaro;

namespace {

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Runs the event loop until `done` holds; returns the longest gap between
// ticks of a 1 ms timer (the longest the window could not answer).
double runUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  auto last = Clock::now();
  double longest = 0;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    auto now = Clock::now();
    longest = std::max(longest, msBetween(last, now));
    last = now;
    if (done()) loop.quit();
  });
  tick.start(1);
  loop.exec();
  return longest;
}

double timeCommand(const std::string& command) {
  auto start = Clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  return msBetween(start, Clock::now());
}

void writeGbk(const fs::path& file, const std::string& utf8) { std::ofstream(file, std::ios::binary) << utf8ToGbk(utf8); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  MainWindow window;  // reads its data from the program's folder
  window.show();
  std::string pattern = (fs::temp_directory_path() / "tovaro-measure-XXXXXX").string();
  fs::path root = ::mkdtemp(pattern.data());
  setRunDirectory(root.string());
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

  QPushButton* run = window.controls().runButton;
  OutputPane* pane = window.outputPane();
  QComboBox* kind = window.buildOptions().kindBox();
  auto open = [&](const fs::path& file, int tab) {
    window.onFileDropped(QString::fromStdString(file.string()));
    runUntil([&] { return window.tabs().count() == tab + 1; });
    window.tabs().selectTab(tab);
  };
  open(hello, 2);
  open(many, 3);

  fs::path direct = root / "direct";
  translateFileIntoFolder(hello.string(), "Hello", direct.string());
  auto directLines = commandLines(translatedRunUnit(direct.string() + "/", "Hello", TextEncoding::Gbk));
  std::string directHello =
      "bash -c " + shellQuote(directLines[0] + " && " + directLines[1] + " && java Hello") + " >/dev/null";

  std::printf("hello, through the window: click to first output line shown vs javac then java run directly\n");
  window.tabs().selectTab(2);
  kind->setCurrentText(QString::fromUtf8(kKindChineseSource));
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    run->click();
    runUntil([&] { return pane->toPlainText().contains(QStringLiteral("你好，世界")); });
    double ide = msBetween(start, Clock::now());
    run->click();
    double byHand = timeCommand(directHello);
    std::printf("  run %d: IDE %.0f ms, direct %.0f ms (%+.1f%%)\n", i + 1, ide, byHand,
                100.0 * (ide - byHand) / byHand);
  }

  std::string compileMany =
      "bash -c " + shellQuote(commandLines(tabRunUnit(many.string(), "Many.java", TextEncoding::Gbk))[0]);
  std::string manyToFile = "bash -c " + shellQuote("cd " + shellQuote(root.string()) + " && java Many > many.txt");
  std::printf("200,000 lines, through the window: click to last line shown vs javac then java writing to a file\n");
  window.tabs().selectTab(3);
  kind->setCurrentText(QString::fromUtf8(kKindPlainJava));
  const QString last = QString::fromStdString("第" + std::to_string(lines - 1) + "行 输出 the quick brown fox");
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    run->click();
    double stall = runUntil([&] {
      const QTextDocument* document = pane->document();
      return document->findBlockByNumber(document->blockCount() - 2).text() == last;
    });
    double ide = msBetween(start, Clock::now());
    run->click();
    double compile = timeCommand(compileMany);
    double toFile = timeCommand(manyToFile);
    std::printf("  run %d: IDE %.0f ms, direct %.0f ms (javac %.0f + java > file %.0f), ratio %.2f; "
                "longest UI stall %.1f ms\n",
                i + 1, ide, compile + toFile, compile, toFile, ide / (compile + toFile), stall);
  }
  fs::remove_all(root);
  return 0;
}
