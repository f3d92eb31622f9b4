// The single-pass translation against the step-by-step one on many random
// texts made of the rules' own texts, pieces of them, their replacements,
// ASCII, line breaks and random Chinese characters: the places where a
// single pass could go wrong are where the rules' texts meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "translate/translate_source.h"

using namespace tovaro;

namespace {

std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

std::vector<std::string> fragmentsFor(const std::string& className) {
  std::vector<std::string> fragments = {
      // search texts
      "主类", "函数 公开_静态_无返回值", "文本型[]", "结束 主类", "结束 函数", "(String[] 数组)",
      "(文本型[] 数组)", "系统.输出.打印换行(", "系统.输出.打印(", "字节型", "短整数型", "长整数型", "整数型",
      "单精度浮点数型", "双精度浮点数型", "字符型", "逻辑型", "文本型", "新", "判断循环首", "&", "判断循环尾",
      "变量循环首", "变量循环尾",
      // pieces of them
      "主", "类", "结束 ", "结束", "函数", " 公开_静态_", "无返回值", "文本", "型", "[]", "(", ")", " 数组)",
      "数组", "String[]", "String", "系统.输出.", "打印", "换行", "整数", "数型", "短", "长", "精度浮点",
      "循环首", "循环尾", "判断", "变量", "public", "public class", "public class ", "class ",
      // replacements
      "public static void", "}", "{", "(String[] 数组){", "System.out.println(", "System.out.print(", "byte",
      "int", "new", "while", "for",
      // the class name in and around its header
      className, " " + className, "主类 " + className, "public class " + className,
      // other text
      " ", "\t", "\r\n", "\n", "a", "x1", "&&", ";", "\"", "// ", "p", "c"};
  return fragments;
}

std::string randomText(std::mt19937& random, const std::vector<std::string>& fragments) {
  std::uniform_int_distribution<int> count(0, 40);
  std::uniform_int_distribution<std::size_t> pick(0, fragments.size() + 5);
  std::uniform_int_distribution<int> chinese(0x4E00, 0x9FA5);
  std::string text;
  for (int n = count(random); n > 0; --n) {
    std::size_t i = pick(random);
    text += i < fragments.size() ? fragments[i] : utf8(static_cast<char32_t>(chinese(random)));
  }
  return text;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : c == '\t' ? "\\t" : std::string(1, c);
  return out;
}

}  // namespace

// Names the single pass covers, including ones that share letters with the
// header ("pc", "publics") and a Chinese one.
TEST(TranslateSinglePass, SameAsStepByStepOnRandomTexts) {
  std::mt19937 random(20240611);
  for (std::string className : {"Hello", "A", "pc", "publics", "c", "Main_1$", "你好"}) {
    auto fragments = fragmentsFor(className);
    for (int i = 0; i < 5000; ++i) {
      std::string source = randomText(random, fragments);
      auto fast = translateSourceSinglePass(source, className);
      ASSERT_TRUE(fast.has_value()) << className;
      std::string expected = translateSourceStepByStep(source, className);
      ASSERT_EQ(*fast, expected) << "class " << className << ", source: " << escaped(source);
      ASSERT_EQ(std::count(fast->begin(), fast->end(), '\n'), std::count(source.begin(), source.end(), '\n'));
    }
  }
}

// Names whose characters take part in the rules, or that could join ClassWord's
// "public class" from before it, are left to the step-by-step translation.
TEST(TranslateSinglePass, LeavesInteractingClassNamesToStepByStep) {
  for (const char* className : {"", "A B", "a(b", "A&B", "新程序", "整数", "Xp", "Xpub", "Zip", "\xFF"})
    EXPECT_FALSE(translateSourceSinglePass("主类 x", className).has_value()) << className;
  EXPECT_EQ(translateSource("主类 Xpub 新", "Xpub"), translateSourceStepByStep("主类 Xpub 新", "Xpub"));
}
