// Translation speed on a generated 100 MiB dialect text, and the process's
// peak memory as a multiple of the text's size.
//
//   translate_bench                      run the benchmarks
//   translate_bench --write-text=FILE    write the generated text (UTF-8) and
//                                        exit, e.g. to compare with sed
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "translate/translate_source.h"

namespace {

constexpr std::size_t kTextSize = 100u << 20;
constexpr std::string_view kClassName = "Bench";

// Lines of the kind a dialect program is made of: the template's structure,
// declarations with every type word, print calls, both loops, Java written
// directly, comments, ASCII and Chinese identifiers. "$v" and "$w" stand for
// identifiers.
const std::vector<std::string_view> kBodyLines = {
    "整数型 $v = 0;",
    "长整数型 $v = 1234567890L;",
    "短整数型 $v = 12;",
    "字节型 $v = 7;",
    "单精度浮点数型 $v = 1.5f;",
    "双精度浮点数型 $v = $w * 3.14159;",
    "字符型 $v = '中';",
    "逻辑型 $v = $w > 10;",
    "文本型 $v = \"你好，世界 \" + $w;",
    "文本型[] $v = 新 文本型[10];",
    "整数型[] $v = 新 整数型[]{1, 2, 3};",
    "StringBuilder $v = 新 StringBuilder();",
    "系统.输出.打印换行(\"结果：\" + $v);",
    "系统.输出.打印($v + \", \");",
    "系统.输出.打印换行($v);",
    "变量循环首 (整数型 $v = 0; $v < $w; $v++) &",
    "变量循环尾",
    "判断循环首 ($v < 100) &",
    "判断循环尾",
    "$v = $v + $w * 2;",
    "$v += $w;",
    "if ($v % 2 == 0) { $w++; }",
    "// 计算总和，然后输出每一项的结果",
    "// compute the running total of the items",
    "/* 这里是多行注释的一行 */",
    "return;",
    "",
};
const std::vector<std::string_view> kNames = {"i",    "count", "total", "name", "value2", "总和",  "计数",
                                              "名字", "结果",  "面积",  "x",    "数量",   "index", "温度"};

void appendLine(std::string& text, std::mt19937& random, std::string_view line, int indent) {
  text.append(static_cast<std::size_t>(indent), '\t');
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '$' && i + 1 < line.size() && (line[i + 1] == 'v' || line[i + 1] == 'w')) {
      text += kNames[random() % kNames.size()];
      ++i;
    } else {
      text += line[i];
    }
  }
  text += "\r\n";
}

// Classes in the template's shape, each with a few functions, until the text
// is just under kTextSize bytes. Reserved up front so that building it does
// not raise the peak memory.
std::string generateText() {
  std::mt19937 random(12345);
  std::string text;
  text.reserve(kTextSize);
  std::string chunk;
  while (true) {
    chunk.clear();
    chunk += "主类 Bench\r\n\t\r\n";
    for (int function = 0; function < 4; ++function) {
      if (function == 0)
        appendLine(chunk, random, "函数 公开_静态_无返回值 main (文本型[] 数组)", 1);
      else
        appendLine(chunk, random, "函数 公开_静态_无返回值 helper$v (整数型 $w) &", 1);
      for (int line = 0; line < 40; ++line)
        appendLine(chunk, random, kBodyLines[random() % kBodyLines.size()],
                   2 + static_cast<int>(random() % 2));
      chunk += "\t结束 函数\t\r\n\t\r\n";
    }
    chunk += "结束 主类\t\r\n";
    if (text.size() + chunk.size() > kTextSize) break;
    text += chunk;
  }
  return text;
}

const std::string& benchText() {
  static const std::string text = generateText();
  return text;
}

double peakRssBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;  // ru_maxrss is in KiB
}

void reportSizes(benchmark::State& state, const std::string& source) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
  state.counters["input_MiB"] = static_cast<double>(source.size()) / (1 << 20);
  state.counters["peak_rss_per_input"] = peakRssBytes() / static_cast<double>(source.size());
}

// Registered first so that the peak memory it reports is its own.
void BM_TranslateSource(benchmark::State& state) {
  const std::string& source = benchText();
  for (auto _ : state) {
    std::string java = tovaro::translateSource(source, kClassName);
    benchmark::DoNotOptimize(java.data());
  }
  reportSizes(state, source);
}
BENCHMARK(BM_TranslateSource)->Unit(benchmark::kMillisecond);

// For comparison: one pass per rule.
void BM_TranslateSourceStepByStep(benchmark::State& state) {
  const std::string& source = benchText();
  for (auto _ : state) {
    std::string java = tovaro::translateSourceStepByStep(source, kClassName);
    benchmark::DoNotOptimize(java.data());
  }
  reportSizes(state, source);
}
BENCHMARK(BM_TranslateSourceStepByStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string_view writeOption = "--write-text=";
  if (argc == 2 && std::string_view(argv[1]).starts_with(writeOption)) {
    std::string path(std::string_view(argv[1]).substr(writeOption.size()));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const std::string& text = benchText();
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = file && std::fclose(file) == 0 && ok;
    if (!ok) std::fprintf(stderr, "translate_bench: cannot write %s\n", path.c_str());
    return ok ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
