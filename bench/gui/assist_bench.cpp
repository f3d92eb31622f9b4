// Completion and keyword tips through the real main window on the offscreen
// platform: one completion pass for a typed character on a 1,000-line
// document (the edited line read again, the list filled and placed), and one
// dwell over the shipped tip files in the run directory's libs/ (read,
// looked up, call tip shown).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdlib>
#include <string>

#include "assist/code_completion.h"
#include "assist/keyword_tip.h"
#include "common/core/run_directory.h"
#include "project/tab_documents.h"
#include "shell/main_window.h"

namespace {

using Sci = QsciScintillaBase;

std::string thousandLines() {
  std::string text = "主类 学生成绩\r\n\t\r\n";
  int lines = 2;
  for (int n = 0; lines < 999; ++n, lines += 4) {
    std::string k = std::to_string(n);
    text += "\t函数 公开_静态_无返回值 计算" + k + " (整数型 学生人数" + k + ")\r\n";
    text += "\t\t整数型 总分" + k + " = 0;\r\n";
    text += "\t\t系统.输出.打印换行(总分" + k + ");\r\n";
    text += "\t结束 函数\r\n";
  }
  return text + "\txs\r\n结束 主类";
}

struct Fixture {
  Fixture() {
    tovaro::setRunDirectory(TOVARO_RUN_DIR);
    window.show();
    const tovaro::ScintillaEditor& ed = window.editor();
    window.tabs().addDocumentTab(QStringLiteral("bench.tq"));
    std::string text = thousandLines();
    ed.send(Sci::SCI_SETTEXT, 0, reinterpret_cast<tovaro::sptr>(text.c_str()));
    caretLine = ed.lineCount() - 2;  // "\txs"
    ed.gotoPos(ed.lineEndPosition(caretLine));
  }
  tovaro::MainWindow window;
  tovaro::sptr caretLine = 0;
};

// Made on first use and ended before the application.
Fixture* theFixture = nullptr;
Fixture& fixture() {
  if (!theFixture) theFixture = new Fixture;
  return *theFixture;
}

// `typed`: the caret line's text; its last letter is typed again each time.
void BM_CompletionPassInWindow(benchmark::State& state, const char* typed) {
  Fixture& f = fixture();
  const tovaro::ScintillaEditor& ed = f.window.editor();
  ed.setSelection(ed.positionFromLine(f.caretLine), ed.lineEndPosition(f.caretLine));
  ed.replaceSelection(typed);
  std::string last(1, std::string(typed).back());
  tovaro::CodeCompletion& completion = f.window.completion();
  completion.updateCompletionList(last[0]);  // the first pass reads every line
  for (auto _ : state) {
    state.PauseTiming();
    ed.send(Sci::SCI_DELETEBACK);
    ed.send(Sci::SCI_ADDTEXT, 1, reinterpret_cast<tovaro::sptr>(last.c_str()));
    state.ResumeTiming();
    completion.updateCompletionList(last[0]);
  }
  state.counters["items"] = f.window.controls().systemCompletionList->topLevelItemCount();
}
// 250 names of the document match xs (学生人数0 ... 学生人数249).
BENCHMARK_CAPTURE(BM_CompletionPassInWindow, names_xs, "\txs")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CompletionPassInWindow, one_word_pu, "\tpu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CompletionPassInWindow, no_match_qq, "\tqq")->Unit(benchmark::kMicrosecond);

void BM_DwellInWindow(benchmark::State& state) {
  Fixture& f = fixture();
  const tovaro::ScintillaEditor& ed = f.window.editor();
  tovaro::KeywordTip tip(ed, std::string(TOVARO_RUN_DIR) + "/libs");
  tovaro::sptr position = ed.positionFromLine(3) + 2;  // at 整数型
  for (auto _ : state) tip.showKeywordTip(position, false);
  state.counters["shown"] = tip.shownText().empty() ? 0 : 1;
}
BENCHMARK(BM_DwellInWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete theFixture;
  return 0;
}
