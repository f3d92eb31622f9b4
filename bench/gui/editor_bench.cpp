// What typing costs in the editor: recolouring the three lines around the
// caret in a 1,000-line and a 100,000-line dialect document, setting a
// 1,001-line text, re-indenting it, and Enter inside a 500-line block.
// Runs on the offscreen platform against the real component.
#include <Qsci/qsciscintillabase.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "common/core/run_directory.h"
#include "editor/build_editors.h"
#include "editor/document_text.h"
#include "editor/editor_registry.h"
#include "editor/highlighter.h"
#include "editor/reindent.h"

namespace {

using namespace tovaro;
using Sci = QsciScintillaBase;

// A function of a dialect program: declarations, a loop, a condition,
// calls, strings, numbers and both kinds of comment.
const char* const kFunction[] = {
    "\t函数 公开_静态_无返回值 计算%d (整数型 次数)",
    "\t\t// 求和并打印",
    "\t\t整数型 和 = 0;",
    "\t\t变量 名字 = “张三”;",
    "\t\t变量循环首 (整数型 i = 1; i <= 次数; i++) &",
    "\t\t\t和 = 和 + i * 3.5;",
    "\t\t变量循环尾",
    "\t\t/* 结果大于 100 时提示 */",
    "\t\t如果 (和 > 100) {",
    "\t\t\t系统.输出.打印换行(\"和：\" + 和);",
    "\t\t} 否则 {",
    "\t\t\t系统.输出.打印(和 + \" \");",
    "\t\t}",
    "\t结束 函数",
};

// A class of about `lines` lines.
std::string dialectDocument(int lines) {
  std::string text = "主类 基准\r\n";
  int function = 0;
  while (static_cast<int>(std::count(text.begin(), text.end(), '\n')) < lines - 2) {
    for (const char* line : kFunction) {
      char buffer[256];
      std::snprintf(buffer, sizeof buffer, line, function);
      text += buffer;
      text += "\r\n";
    }
    ++function;
  }
  return text + "结束 主类";
}

// One block of `lines` plain lines.
std::string longBlock(int lines) {
  std::string text = "主类 基准\r\n";
  for (int i = 0; i < lines; ++i)
    text += "\t整数型 变量" + std::to_string(i) + " = " + std::to_string(i) + ";\r\n";
  return text + "结束 主类";
}

struct Editors {
  Editors() {
    setRunDirectory(TOVARO_RUN_DIR);
    host.resize(1000, 700);
    buildEditors(registry, &host,
                 [](const ScintillaEditor& ed, sptr start, sptr end) { highlightRange(ed, start, end); });
  }
  // Editor 2 has no scratch editor, so it holds every text whole.
  const ScintillaEditor& ed() { return registry.at(2)->editor; }
  QWidget host;
  EditorRegistry registry;
};

Editors& editors() {
  static Editors instance;
  return instance;
}

void HighlightThreeLines(benchmark::State& state) {
  const ScintillaEditor& ed = editors().ed();
  setDocumentText(ed, dialectDocument(static_cast<int>(state.range(0))));
  sptr line = ed.lineCount() / 2;
  for (auto _ : state) highlightRange(ed, ed.lineIndentPosition(line - 1), ed.lineEndPosition(line + 1));
  state.counters["lines"] = static_cast<double>(ed.lineCount());
}
BENCHMARK(HighlightThreeLines)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void SetText1001Lines(benchmark::State& state) {
  const ScintillaEditor& ed = editors().ed();
  std::string text = dialectDocument(1001);
  for (auto _ : state) setDocumentText(ed, text);
  state.counters["lines"] = static_cast<double>(ed.lineCount());
}
BENCHMARK(SetText1001Lines)->Unit(benchmark::kMillisecond);

void Reindent1001Lines(benchmark::State& state) {
  const ScintillaEditor& ed = editors().ed();
  setDocumentText(ed, dialectDocument(1001));
  for (auto _ : state) reindentRange(ed, 0, ed.lineCount() - 1);
}
BENCHMARK(Reindent1001Lines)->Unit(benchmark::kMillisecond);

// Enter at the end of a line in the middle of a 500-line top-level block:
// indentation, the closing check, re-indenting the block and recolouring.
void EnterInside500LineBlock(benchmark::State& state) {
  const ScintillaEditor& ed = editors().ed();
  setDocumentText(ed, longBlock(500));
  reindentRange(ed, 0, ed.lineCount() - 1);
  ed.send(Sci::SCI_EMPTYUNDOBUFFER);
  for (auto _ : state) {
    ed.gotoPos(ed.lineEndPosition(250));
    ed.send(Sci::SCI_NEWLINE);  // the component reports 13 and 10, as for a typed Enter
    state.PauseTiming();
    while (ed.send(Sci::SCI_CANUNDO)) ed.send(Sci::SCI_UNDO);
    state.ResumeTiming();
  }
}
BENCHMARK(EnterInside500LineBlock)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
