// The marks of the check while typing: a span found in the translated text
// carried back onto the dialect line, the span underlined for a point, and
// the hint for a dialect word the translator leaves as it is.
#include "assist/core/typing_check_marks.h"

#include <gtest/gtest.h>

#include "translate/translate_source.h"

using namespace tovaro;

namespace {

// The source text between the mapped columns.
std::string mappedSpan(const std::string& source, const std::string& javaPart, const std::string& className) {
  std::string java = translateSource(source, className);
  size_t at = java.find(javaPart);
  EXPECT_NE(at, std::string::npos) << java;
  CheckMark mark{true, 0, static_cast<int>(at), static_cast<int>(at + javaPart.size()), "m"};
  CheckMark moved = markOnSourceLine(mark, source, java, className);
  return source.substr(static_cast<size_t>(moved.start), static_cast<size_t>(moved.end - moved.start));
}

}  // namespace

TEST(TypingCheckMarks, LinesEndAtEveryKindOfLineEnd) {
  std::vector<std::string_view> expected = {"a", "b", "", "c", ""};
  EXPECT_EQ(textLines("a\r\nb\n\rc\r"), expected);
  EXPECT_EQ(textLines(""), std::vector<std::string_view>{""});
}

TEST(TypingCheckMarks, ASpanOfTheTranslationLandsOnTheDialectText) {
  struct Case {
    const char* source;
    const char* javaPart;  // what javac marked in the translated line
    const char* expected;  // what the dialect line shows underlined
  };
  const Case cases[] = {
      {"    整数型 数 = \"三\";", "\"三\"", "\"三\""},                  // after a translated word
      {"    文本型 名 = 新 整数型[3];", "new int[3]", "新 整数型[3]"},  // a span over translated words
      {"    x = y + 1;", "y", "y"},                                     // an untranslated line maps to itself
      {"主类 Hello", "Hello", "Hello"},
      {"  如果 (数 > 0) 系统.输出.打印换行(数);", "System.out.println", "系统.输出.打印换行"},
  };
  for (const Case& c : cases) EXPECT_EQ(mappedSpan(c.source, c.javaPart, "Hello"), c.expected) << c.source;
}

TEST(TypingCheckMarks, APointUnderlinesTheCharacterThere) {
  struct Case {
    const char* line;
    int at;
    std::pair<int, int> span;
  };
  const Case cases[] = {
      {"int x", 4, {4, 5}},  {"int 数", 4, {4, 7}},  // a whole character, never a part
      {"x = 数", 7, {4, 7}},                         // at the end: the character before
      {"", 0, {0, 0}},                               // an empty line shows only the margin mark
      {"abc", 9, {2, 3}},                            // past the end is clamped
  };
  for (const Case& c : cases)
    EXPECT_EQ(underlinedSpan(CheckMark{true, 0, c.at, c.at, ""}, c.line), c.span) << c.line << " " << c.at;
  EXPECT_EQ(underlinedSpan(CheckMark{true, 0, 1, 3, ""}, "abcd"), std::make_pair(1, 3));
}

TEST(TypingCheckMarks, DialectWordsLeftAsTheyAreAndTheirJavaWords) {
  const auto& words = untranslatedWords();
  auto javaFor = [&](const std::string& dialect) -> std::string {
    for (const auto& [d, j] : words)
      if (d == dialect) return j;
    return "<none>";
  };
  EXPECT_EQ(javaFor("如果"), "if");
  EXPECT_EQ(javaFor("否则"), "else");
  EXPECT_EQ(javaFor("返回"), "return");
  EXPECT_EQ(javaFor("布尔类型"), "boolean");
  // Translated words are not among them.
  EXPECT_EQ(javaFor("新"), "<none>");
  EXPECT_EQ(javaFor("判断循环首"), "<none>");
  EXPECT_EQ(javaFor("整数型"), "<none>");
}

TEST(TypingCheckMarks, HintForAnUntranslatedWordAtTheError) {
  struct Case {
    const char* line;
    const char* marked;  // the span's text; "" for the end of the line
    const char* hint;    // "" for none
  };
  const Case cases[] = {
      {"    如果 (数 > 0) {", "{", "提示：.tq 里不翻译“如果”，请写 if"},
      {"    } 否则 {", "否则", "提示：.tq 里不翻译“否则”，请写 else"},
      {"    返回 数;", "数", "提示：.tq 里不翻译“返回”，请写 return"},
      {"    布尔类型 好 = true;", "好", "提示：.tq 里不翻译“布尔类型”，请写 boolean"},
      {"    String s = \"如果\" + 数;", "数", ""},  // in a string it is text
      {"    int 数 = \"三\";", "\"三\"", ""},
      {"    数 = 1; 如果", "数", ""},  // after the span it is not the cause
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    size_t at = *c.marked ? line.find(c.marked) : line.size();
    int start = static_cast<int>(at), end = static_cast<int>(at + std::string(c.marked).size());
    EXPECT_EQ(untranslatedWordHint(line, start, end).value_or(""), c.hint) << c.line;
  }
}

TEST(TypingCheckMarks, TipTextNamesTheKindAndAddsTheHint) {
  EXPECT_EQ(checkTipText(CheckMark{true, 0, 0, 0, "找不到符号"}, std::nullopt), "错误: 找不到符号");
  EXPECT_EQ(checkTipText(CheckMark{false, 0, 0, 0, "已过时"}, std::string("提示")), "警告: 已过时\n提示");
}
