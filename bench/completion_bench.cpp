// Completion without the window: the matching of one pass on a 1,000-line
// document with its names, and the first reading of all its names.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "assist/core/completion_dictionary.h"
#include "assist/core/completion_matching.h"
#include "assist/core/document_names.h"
#include "common/core/texts.h"

namespace {

// A dialect program of 1,000 lines: functions with declarations of
// Chinese and ASCII names, loops and prints.
std::vector<std::string> thousandLines() {
  std::vector<std::string> lines = {"主类 学生成绩\r\n", "\t\r\n"};
  int n = 0;
  while (lines.size() < 999) {
    std::string k = std::to_string(n++);
    lines.push_back("\t函数 公开_静态_无返回值 计算" + k + " (整数型 学生人数" + k + ")\r\n");
    lines.push_back("\t\t整数型 总分" + k + " = 0;\r\n");
    lines.push_back("\t\t双精度浮点数型 平均分" + k + " = 0.5;\r\n");
    lines.push_back("\t\t变量循环首 (整数型 i = 0; i < 学生人数" + k + "; i++) &\r\n");
    lines.push_back("\t\t\t总分" + k + " = 总分" + k + " + i;\r\n");
    lines.push_back("\t\t变量循环尾\r\n");
    lines.push_back("\t\t系统.输出.打印换行(\"平均：\" + 平均分" + k + ");\r\n");
    lines.push_back("\t结束 函数\r\n");
  }
  lines.resize(999);
  lines.push_back("结束 主类");
  return lines;
}

// One pass for a typed character: the edited line is read again, then the
// dictionary and the names are matched against the fragment.
void BM_CompletionPass(benchmark::State& state, const char* fragmentUtf8) {
  std::vector<std::string> lines = thousandLines();
  tovaro::DocumentNames names;
  auto read = [&](std::size_t i) { return lines[i]; };
  names.refresh(lines.size(), read);
  const std::string wordText = tovaro::utf8ToGbk(fragmentUtf8) + "\r\n";
  std::size_t matched = 0;
  for (auto _ : state) {
    names.linesChanged(500, 0);
    names.refresh(lines.size(), read);
    std::string fragment = tovaro::completionFragment(wordText, 's');
    tovaro::FragmentMatcher matcher(fragment);
    matched = 0;
    for (const std::string& word : tovaro::completionDictionary()) matched += matcher.matches(word);
    for (const tovaro::DocumentName* name : names.names())
      matched += matcher.matches(name->gbk, name->fullPinyin, name->initials);
    benchmark::DoNotOptimize(matched);
  }
  state.counters["names"] = static_cast<double>(names.names().size());
  state.counters["matched"] = static_cast<double>(matched);
}
BENCHMARK_CAPTURE(BM_CompletionPass, pinyin_xs, "xs")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CompletionPass, pinyin_ji, "ji")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CompletionPass, chinese, "学生")->Unit(benchmark::kMicrosecond);

// Opening a document: every line is read once.
void BM_NamesFirstReading(benchmark::State& state) {
  std::vector<std::string> lines = thousandLines();
  for (auto _ : state) {
    tovaro::DocumentNames names;
    names.refresh(lines.size(), [&](std::size_t i) { return lines[i]; });
    benchmark::DoNotOptimize(names.names().size());
  }
}
BENCHMARK(BM_NamesFirstReading)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
