// Measures the debugger through the real main window with the compile server
// warm, and prints:
//   - Ctrl+F5 to the first pause shown (the paused-line marker on line 5 of a
//     small program) against F5 to that program's first output line shown;
//   - F10 to the next line's marker shown, over 20 steps.
// Built with -DTOVARO_BENCH=ON; run by tools/measure_debug.sh.
#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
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

#include "common/core/run_directory.h"
#include "editor/marker_numbers.h"
#include "project/build_options_bar.h"
#include "project/tab_documents.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/shell_process.h"
#include "runner/output_pane.h"
#include "runner/run_pipeline.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Sci = QsciScintillaBase;
using namespace tovaro;

namespace {

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Keeps the window working while it waits, testing the condition on each 1 ms tick. Nothing else
// ends the loop, so the condition has to come true. The first test comes with the first tick,
// which makes about a millisecond the finest difference the timings can show.
void runUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  tick.start(1);
  loop.exec();
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the mean of the
// middle two: 1, 2, 3, 10 gives 2.5. An empty list gives 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Line buffering shows each result as it is printed, even when the output goes to a pipe or a
  // file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  prepareProcessForRuns();
  QApplication app(argc, argv);
  MainWindow window;
  window.show();
  // mkdtemp writes the folder's real name over the X's, so it needs a string it can change.
  std::string pattern = (fs::temp_directory_path() / "tovaro-measure-XXXXXX").string();
  fs::path root = ::mkdtemp(pattern.data());
  // Read before the next line points the run directory at the temporary folder; the compile server
  // is started with this earlier value.
  const std::string tools = runDirectory();
  setRunDirectory(root.string());
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  const int steps = 20;

  fs::path file = root / "Steps.java";
  {
    // The stream closes at the end of this block, so the whole program is on disk before the
    // window opens it.
    std::ofstream out(file);
    out << "public class Steps {\n  public static void main(String[] args) {\n"
           "    System.out.println(\"开始\");\n    int 和 = 0;\n";
    for (int i = 1; i <= steps + 1; ++i) out << "    和 += " << i << ";\n";
    out << "    System.out.println(和);\n  }\n}\n";
  }
  window.onFileDropped(QString::fromStdString(file.string()));
  runUntil([&] { return window.tabs().path(window.tabs().currentTab()) == file.string(); });
  window.buildOptions().kindBox()->setCurrentText(QString::fromUtf8(kKindPlainJava));

  const ScintillaEditor& editor = window.editor();
  // sendEvent returns only after the key press has been handled, so a clock started just before it
  // covers that work too.
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QApplication::sendEvent(editor.window(), &press);
  };
  // Scintilla counts lines from 0 and answers -1 when no line has the marker, so this gives the
  // line as shown in the editor, or 0 while nothing is paused.
  auto pausedLine = [&] {
    return static_cast<int>(editor.send(Sci::SCI_MARKERNEXT, 0, 1 << kDebugLineMarker)) + 1;
  };
  editor.gotoLine(4);
  key(Qt::Key_F9);  // line 5

  CompileServerLauncher* server = window.compileServer();
  if (server) {
    server->ensureStarted(tools);
    // Waits for the server's process to exist, so that starting it is not part of a round.
    runUntil([&] { return server->serverPid() > 0; });
  } else {
    std::printf("the compile server is off: compiles run javac itself\n");
  }
  QPushButton* run = window.controls().runButton;
  OutputPane* pane = window.outputPane();
  std::vector<double> plain, debug, stepTimes;
  // One of each first, unmeasured: the compile server and the page cache warm up.
  for (int i = 0; i <= runs; ++i) {
    auto start = Clock::now();
    run->click();
    runUntil([&] { return pane->toPlainText().contains(QStringLiteral("开始")); });
    if (i > 0) plain.push_back(msBetween(start, Clock::now()));
    // This click is in neither figure: the first time is already stored, and the clock starts
    // again after it.
    run->click();

    start = Clock::now();
    key(Qt::Key_F5, Qt::ControlModifier);
    runUntil([&] { return pausedLine() == 5; });
    if (i > 0) debug.push_back(msBetween(start, Clock::now()));
    // The unmeasured round takes no steps, as the condition on i ends the loop at once.
    for (int s = 1; s <= steps && i > 0; ++s) {
      start = Clock::now();
      key(Qt::Key_F10);
      runUntil([&] { return pausedLine() == 5 + s; });
      stepTimes.push_back(msBetween(start, Clock::now()));
    }
    run->click();
    if (i > 0)
      std::printf("  run %d: F5 to first output %.0f ms, Ctrl+F5 to pause on line 5 %.0f ms\n", i,
                  plain.back(), debug.back());
  }
  // A ratio above 1 means that reaching the first pause takes longer than reaching the first
  // output.
  std::printf("median F5 to first output %.0f ms, Ctrl+F5 to first pause %.0f ms: ratio %.2f\n",
              median(plain), median(debug), median(debug) / median(plain));
  // Sorted so that the slowest step is the last element; the default 5 rounds give 100 steps.
  std::sort(stepTimes.begin(), stepTimes.end());
  std::printf("F10 to the next line shown, %zu steps: median %.1f ms, slowest %.1f ms\n", stepTimes.size(),
              median(stepTimes), stepTimes.empty() ? 0.0 : stepTimes.back());
  fs::remove_all(root);
  return 0;
}
