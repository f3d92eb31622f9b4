// The lines of the editor's text as the navigator lists them, and its two
// searches over them.
#include "project/core/current_text_lines.h"

#include <gtest/gtest.h>

#include "common/core/text_utils.h"
#include "common/core/texts.h"

using tovaro::containsIgnoringCase;
using tovaro::currentTextLines;
using tovaro::firstLineContaining;
using Lines = std::vector<std::string>;

TEST(CurrentTextLines, CutsAtCrLfAndLoneLf) {
  struct Case {
    const char* text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},                  // a final line end adds no line
      {"a\nb\n", {"a", "b"}},                      // LF alone ends a line too
      {"a\r\n\r\nb\r\n\r\n", {"a", "", "b", ""}},  // empty lines count
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"a\nb\r\nc", {"a", "b", "c"}},
      {"a\rb\r\n", {"a\rb"}},  // CR alone is no line end
      {"\r\r\n", {"\r"}},
      {"\t  主类 {\r\n  }", {"\t  主类 {", "  }"}},  // leading whitespace kept
  };
  for (const Case& c : cases) EXPECT_EQ(currentTextLines(c.text), c.lines) << '"' << c.text << '"';
}

// For text that GBK can hold, cutting the GBK bytes at CR LF gives the same
// lines, converted: Chinese characters never hide a line end.
TEST(CurrentTextLines, MatchTheLinesOfTheSameTextInGbk) {
  const std::string text = "函数 公开_静态_无返回值 主函数(文本 参数)\r\n  如果 (真)\r\n\r\n结束";
  std::string gbk = tovaro::utf8ToGbk(text);
  Lines gbkLines;
  for (size_t start = 0;;) {
    size_t end = gbk.find("\r\n", start);
    gbkLines.push_back(tovaro::gbkToUtf8(gbk.substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  EXPECT_EQ(currentTextLines(text), gbkLines);
}

TEST(CurrentTextLines, ContainsIgnoresTheCaseOfAsciiLettersOnly) {
  EXPECT_TRUE(containsIgnoringCase("  PUBLIC static void f()", "public"));
  EXPECT_TRUE(containsIgnoringCase("Public", "public"));
  EXPECT_TRUE(containsIgnoringCase("主函数(参数)", "("));
  EXPECT_FALSE(containsIgnoringCase("publi c", "public"));
  EXPECT_FALSE(containsIgnoringCase("ＰＵＢＬＩＣ", "public"));  // full-width letters are other characters
  EXPECT_FALSE(containsIgnoringCase("", "("));
  EXPECT_TRUE(containsIgnoringCase("x", ""));
}

TEST(CurrentTextLines, FirstLineContainingIsCaseExactAndTakesTheFirst) {
  const Lines lines = {"class A {", "  public void f() {", "  PUBLIC void f() {", "  public void f() {"};
  EXPECT_EQ(firstLineContaining(lines, "  public void f() {"), 1);
  EXPECT_EQ(firstLineContaining(lines, "  PUBLIC void f() {"), 2);
  EXPECT_EQ(firstLineContaining(lines, "void f()"), 1);  // contained, not whole
  EXPECT_EQ(firstLineContaining(lines, "  Public void f() {"), -1);
  EXPECT_EQ(firstLineContaining({}, "x"), -1);
}
