#include "runner/core/compiler_messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace tovaro;

TEST(CompilerMessages, CountOccurrences) {
  struct Case {
    std::string text, search;
    bool caseSensitive;
    int64_t count;
  };
  const Case cases[] = {
      {"", "a", true, 0},
      {"abc", "", true, 0},
      {"aaaa", "aa", true, 2},  // never overlapping
      {"aaa", "aa", true, 1},
      {"Java: JAVA: java:", "java:", false, 3},
      {"Java: JAVA: java:", "java:", true, 1},
      {"错误: 错误:错误 :", "错误:", false, 2},
      {"错误：", "错误:", false, 0},  // a full-width colon is another character
  };
  for (const auto& c : cases)
    EXPECT_EQ(countOccurrences(c.text, c.search, c.caseSensitive), c.count) << c.text << " / " << c.search;
}

TEST(CompilerMessages, TextBetween) {
  struct Case {
    std::string text, start, end;
    int64_t from;
    bool caseSensitive;
    std::string result;
  };
  const Case cases[] = {
      {"/a/B.java:12: 错误: x", "java:", ":", 0, false, "12"},
      {"/a/B.JAVA:12: 错误: x", "java:", ":", 0, false, "12"},
      {"/a/B.JAVA:12: 错误: x", "java:", ":", 0, true, ""},
      {"java:1: java:2:", "java:", ":", 2, true, "2"},   // 1-based start position
      {"java:1: java:2:", "java:", ":", -5, true, "1"},  // 0 or less: the beginning
      {"java:1: java:2:", "java:", ":", 100, true, ""},
      {"java:7", "java:", ":", 0, true, ""},  // no end marker
      {"no marker:", "java:", ":", 0, true, ""},
      {"say \"hi\" now", "#引号", "#引号", 0, true, "hi"},
      {"java::", "java:", ":", 0, true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(textBetween(c.text, c.start, c.end, c.from, c.caseSensitive), c.result) << c.text;
}

namespace {

// Output of a failing compile, with a program's "Java:" before it in one
// sample and line numbers that need every digit.
const std::vector<std::string> kSamples = {
    "@正在编译现行子程序>\n/tmp/win/你好.java:17: 错误: 找不到符号\n        系统.x();\n"
    "/tmp/win/你好.java:23: 错误: 需要';'\n2 个错误\n@开始运行被调试程序>>>\n错误: 找不到或无法加载主类 "
    "你好\n",
    "out Java: 5 items: done\nA.java:3: 错误: x\n",
    "A.JAVA:  -12 : 错误:错误:错误:\n",
    "nothing to see\n",
    "java:123",  // no end marker yet
};

CompilerScan feedPieces(const std::string& text, const std::vector<size_t>& cuts) {
  CompilerMessageScanner scanner;
  size_t from = 0;
  for (size_t cut : cuts) {
    scanner.feed(std::string_view(text).substr(from, cut - from));
    from = cut;
  }
  scanner.feed(std::string_view(text).substr(from));
  return scanner.result();
}

}  // namespace

TEST(CompilerMessages, WholeTextScan) {
  EXPECT_EQ(scanCompilerMessages(kSamples[0]), (CompilerScan{3, 16}));
  EXPECT_EQ(scanCompilerMessages(kSamples[1]), (CompilerScan{1, 4}));  // the first "java:" counts
  EXPECT_EQ(scanCompilerMessages(kSamples[2]), (CompilerScan{3, -13}));
  EXPECT_EQ(scanCompilerMessages(kSamples[3]), (CompilerScan{0, -1}));
  EXPECT_EQ(scanCompilerMessages(kSamples[4]), (CompilerScan{0, -1}));
}

TEST(CompilerMessages, IncrementalScanEqualsWholeTextScanAtEverySplit) {
  for (const std::string& sample : kSamples) {
    for (size_t first = 0; first <= sample.size(); ++first) {
      // Two pieces: every split point, and the result after the first piece.
      CompilerMessageScanner scanner;
      scanner.feed(std::string_view(sample).substr(0, first));
      EXPECT_EQ(scanner.result(), scanCompilerMessages(sample.substr(0, first))) << sample << " @" << first;
      scanner.feed(std::string_view(sample).substr(first));
      EXPECT_EQ(scanner.result(), scanCompilerMessages(sample)) << sample << " @" << first;
      // Three pieces: every pair of split points.
      for (size_t second = first; second <= sample.size(); second += 1)
        ASSERT_EQ(feedPieces(sample, {first, second}), scanCompilerMessages(sample))
            << sample << " @" << first << "," << second;
    }
    // Byte by byte, comparing after every byte.
    CompilerMessageScanner scanner;
    for (size_t i = 0; i < sample.size(); ++i) {
      scanner.feed(std::string_view(sample).substr(i, 1));
      ASSERT_EQ(scanner.result(), scanCompilerMessages(sample.substr(0, i + 1))) << sample << " byte " << i;
    }
  }
}
