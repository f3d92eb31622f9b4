// What a long document costs in the real editor (offscreen): setting a
// 100,000-line text (the editor's part of opening it) and loading one chunk
// of its rest (a click on the more-text marker).
//
//     build-bench/bench/long_document_bench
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
#include "editor/long_document.h"

namespace {

std::string longText(int lines) {
  static const char* const pattern[] = {"主类 类甲",
                                        "  函数 公开_静态_无返回值 入口(文本型 参数) {",
                                        "    整数型 数 = 123;  // 行注释",
                                        "    系统.输出.打印换行(\"文本\" + 数);",
                                        "  }",
                                        "结束 主类"};
  std::string text;
  for (int i = 0; i < lines; ++i) text += std::string(pattern[i % 6]) + " " + std::to_string(i) + "\r\n";
  return text;
}

struct Editors {
  Editors() {
    tovaro::setRunDirectory(TOVARO_RUN_DIR);
    host.resize(900, 600);
    editor = tovaro::buildEditors(
        registry, &host, [](const tovaro::ScintillaEditor& ed, tovaro::sptr start, tovaro::sptr end) {
          tovaro::highlightRange(ed, start, end);
        });
    host.show();
  }
  QWidget host;
  tovaro::EditorRegistry registry;
  tovaro::ScintillaEditor editor;
};

// One class holding everything: every line of the file lies in one block.
std::string oneClassText(int lines) {
  std::string text = "主类 类甲\r\n  函数 公开_静态_无返回值 入口(文本型 参数) {\r\n";
  for (int i = 0; i < lines; ++i) text += "    系统.输出.打印换行(\"文本\" + " + std::to_string(i) + ");\r\n";
  return text + "  }\r\n结束 主类\r\n";
}

Editors* editors = nullptr;
const std::string& text100k() {
  static const std::string text = longText(100000);
  return text;
}

void SetLongText(benchmark::State& state) {
  for (auto _ : state) tovaro::setDocumentText(editors->editor, text100k());
}
BENCHMARK(SetLongText)->Unit(benchmark::kMillisecond);

void LoadOneChunk(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    tovaro::setDocumentText(editors->editor, text100k());
    state.ResumeTiming();
    tovaro::loadNextChunk(*editors->registry.at(1), editors->editor.document(), false);
  }
}
BENCHMARK(LoadOneChunk)->Unit(benchmark::kMillisecond);

// The tenth chunk: the fold-level walk starts at the outermost block of the
// last loaded line, wherever that is.
void LoadTenthChunk(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    tovaro::setDocumentText(editors->editor, text100k());
    for (int i = 0; i < 9; ++i)
      tovaro::loadNextChunk(*editors->registry.at(1), editors->editor.document(), false);
    state.ResumeTiming();
    tovaro::loadNextChunk(*editors->registry.at(1), editors->editor.document(), false);
  }
}
BENCHMARK(LoadTenthChunk)->Unit(benchmark::kMillisecond);

// The same in a file that is one class: the walk starts at its first line.
void LoadChunkOfOneClass(benchmark::State& state) {
  static const std::string text = oneClassText(100000);
  for (auto _ : state) {
    state.PauseTiming();
    tovaro::setDocumentText(editors->editor, text);
    for (int i = 0; i < state.range(0) - 1; ++i)
      tovaro::loadNextChunk(*editors->registry.at(1), editors->editor.document(), false);
    state.ResumeTiming();
    tovaro::loadNextChunk(*editors->registry.at(1), editors->editor.document(), false);
  }
}
BENCHMARK(LoadChunkOfOneClass)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  Editors built;
  editors = &built;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
