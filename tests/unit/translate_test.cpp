// The replacement primitives and the translation's results on the template
// and on the cases where the rules' order and their first/all counts matter.
// translate_single_pass_test.cpp shows the fast pass gives the same results.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "translate/replace_subtext.h"
#include "translate/translate_source.h"

using namespace tovaro;

namespace {

// Counts LF only, so a CR LF pair is one line break and a lone CR is none.
std::size_t lineBreaks(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

}  // namespace

TEST(ReplaceSubtext, Cases) {
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    // The most replacements to make, counted from the left; kEveryOccurrence sets no limit.
    std::size_t maxCount;
    const char* expected;
  };
  // Matching resumes right after the text just matched: in "aaa" the search "aa" takes the first
  // two letters, and the single "a" left over stays, giving "ba".
  const Case cases[] = {
      {"", "a", "b", kEveryOccurrence, ""},
      {"abc", "", "x", kEveryOccurrence, "abc"},   // empty search: unchanged
      {"aaa", "aa", "b", kEveryOccurrence, "ba"},  // leftmost, no overlap
      {"aaaa", "aa", "b", kEveryOccurrence, "bb"},
      {"ab", "a", "aa", kEveryOccurrence, "aab"},  // replaced text is not scanned again
      {"x x x", "x", "y", 1, "y x x"},             // maximum count
      {"x x x", "x", "y", 2, "y y x"},
      {"Public Class", "public class", "X", kEveryOccurrence, "Public Class"},  // case-sensitive
      {"新新建", "新", "new", kEveryOccurrence, "newnew建"},
      {"整数型", "整数型值", "int", kEveryOccurrence, "整数型"},  // search longer than the rest
  };
  for (const Case& c : cases) {
    EXPECT_EQ(replaceSubtext(c.text, c.search, c.replacement, c.maxCount), c.expected)
        << c.text << " / " << c.search << " -> " << c.replacement;
  }
}

// The same two pairs in either order show the chaining. With a to b first, "a b" becomes "b b" and
// then "c c"; with b to c first, it becomes "a c" and then "b c", as the new b comes too late to
// be replaced.
TEST(ReplacePairs, AppliesPairsInOrderEachOnThePreviousResult) {
  EXPECT_EQ(replacePairs("a b", {{"a", "b"}, {"b", "c"}}), "c c");
  EXPECT_EQ(replacePairs("a b", {{"b", "c"}, {"a", "b"}}), "b c");
  EXPECT_EQ(replacePairs("a b", {{"", "x"}, {"a", "z"}}), "z b");  // an empty search changes nothing
}

// 整数型 also ends 短整数型 and 长整数型, so the longer words must be replaced before it.
TEST(MapTypeWords, AllTenInTheirOrder) {
  EXPECT_EQ(
      mapTypeWords("字节型 短整数型 长整数型 整数型 单精度浮点数型 双精度浮点数型 字符型 逻辑型 文本型 新"),
      "byte short long int float double char boolean String new");
  // Longer words first: "短整数型" is not "短int"; words inside identifiers too.
  EXPECT_EQ(mapTypeWords("短整数型值 整数型值 新建"), "short值 int值 new建");
}

// The new-project template of the dialect, under the class name of its
// file, every line but the last ending in CR LF.
TEST(TranslateSource, TemplateByteForByte) {
  const std::string source =
      "主类 Hello\r\n"
      "\t\r\n"
      "\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n"
      "\t\t\r\n"
      "\t\t\r\n"
      "\t\t\r\n"
      "\t结束 函数\t\r\n"
      "\t\r\n"
      "结束 主类\t";
  // The two opening braces have different origins: one follows the class header, the other the
  // parameter list. The tabs after the closing words are kept behind the braces that replace them.
  const std::string java =
      "public class Hello {\r\n"
      "\t\r\n"
      "\tpublic static void main (String[] 数组){\r\n"
      "\t\t\r\n"
      "\t\t\r\n"
      "\t\t\r\n"
      "\t}\t\r\n"
      "\t\r\n"
      "}\t";
  // Both functions are held to the same literal text, because comparing them just with each other
  // would miss a mistake they share.
  EXPECT_EQ(translateSource(source, "Hello"), java);
  EXPECT_EQ(translateSourceStepByStep(source, "Hello"), java);
}

TEST(TranslateSource, EdgeCasesKeepEveryLine) {
  struct Case {
    const char* what;
    const char* source;
    // The opening brace is added only where this name follows the translated class keyword, so a
    // header with World under the name Hello gets none.
    const char* className;
    const char* expected;
  };
  // Several cases fix the order of the rules. A lone 结束 主类 becomes "结束 public class" because the
  // first 主类 is replaced before the end rule looks for its text. 新程序 still gets its brace because
  // the header is matched before 新 turns into new. For 主类 AB under the name A, the match stops
  // after A, so the brace lands before B.
  const Case cases[] = {
      {"empty source", "", "Hello", ""},
      {"header names another class: no brace", "主类 World\r\n结束 主类", "Hello", "public class World\r\n}"},
      {"header name only begins with the class name", "主类 AB", "A", "public class A {B"},
      {"a Chinese class name", "主类 你好\r\n结束 主类", "你好", "public class 你好 {\r\n}"},
      {"the class name itself holds a type word", "主类 新程序", "新程序", "public class new程序 {"},
      {"only the first 主类, here in a comment", "// 主类 说明\r\n主类 Hello\r\n结束 主类", "Hello",
       "// public class 说明\r\n主类 Hello\r\n}"},
      {"no header: the first 主类 is the end's", "\r\n结束 主类", "Hello", "\r\n结束 public class"},
      {"only the first parameter list opens its body",
       "函数 公开_静态_无返回值 main (文本型[] 数组)\r\n函数 公开_静态_无返回值 f (文本型[] 数组)", "Hello",
       "public static void main (String[] 数组){\r\npublic static void f (String[] 数组)"},
      {"the function header wins over an end that overlaps it", "结束 函数 公开_静态_无返回值", "Hello",
       "结束 public static void"},
      {"a print call keeps the parameter list's brace", "系统.输出.打印换行(文本型[] 数组) 系统.输出.打印(x)",
       "Hello", "System.out.println(String[] 数组){ System.out.print(x)"},
      {"新 everywhere, type words inside identifiers", "文本型 s = \"新建\"; 整数型值 = 1;", "Hello",
       "String s = \"new建\"; int值 = 1;"},
      {"&& becomes {{", "判断循环首 (a && b) &\r\n判断循环尾", "Hello", "while (a {{ b) {\r\n}"},
      {"for loop", "变量循环首 (整数型 i = 0; i < 3; i++) &\n变量循环尾\n", "Hello",
       "for (int i = 0; i < 3; i++) {\n}\n"},
      {"other case is not touched", "Public Class Hello\r\nPUBLIC class", "Hello",
       "Public Class Hello\r\nPUBLIC class"},
      {"untranslated block words pass through", "如果 (真) &\r\n如果结束\r\n计次循环首 (3)", "Hello",
       "如果 (真) {\r\n如果结束\r\n计次循环首 (3)"},
  };
  // Each case goes through both functions against one expected text, so a change to a rule or its
  // order has to be made in both.
  for (const Case& c : cases) {
    std::string java = translateSource(c.source, c.className);
    EXPECT_EQ(java, c.expected) << c.what;
    EXPECT_EQ(translateSourceStepByStep(c.source, c.className), c.expected) << c.what;
    // With equal counts, a line number in the Java text is also the line number in the source.
    EXPECT_EQ(lineBreaks(java), lineBreaks(c.source)) << c.what;
  }
}
