/*
 * Holds the highlighter's word tables and answers three independent questions from them: which
 * keywords to colour, whether a character separates, and whether a line opens with a declaration
 * word. The keyword text is split once, on first use, and that list is shared from then on; the
 * other two work directly on constant data, comparing UTF-8 bytes.
 */
#include "editor/core/highlight_words.h"

#include <algorithm>
#include <array>

namespace tovaro {
namespace {

// The text is split at single blanks, so each piece of the literal but the last ends in one;
// without it two words would join across the pieces.
constexpr std::string_view kKeywordText =
    "抽象 abstract 类 class 继承 extends 最终 final 实现接口 implements 接口 interface 私有 private "
    "保护定义成员 protected 公开 public 静态 static 无返回值 void 跳出 break 分支 case 跳出本次 continue "
    "默认 default 循环判断首 do 否则 else 变量循环首 for 如果 if 返回 return 计次循环首 switch "
    "判断循环首 while 异常处理 catch 处理异常语块 finally 语句抛出异常 throw 方法抛出异常 throws 抛出 try "
    "导入 import 实例 instanceof 新 new 包 package 线程异步修改 volatile 禁止序列化 transient 当前 this "
    "同步对象锁 synchronized 当前父对象 super 精确浮点 strictfp 非Java代码接口 native 枚举 enum 断言 assert "
    "print 系统.输出.打印换行(\"\"); System.out.println(\"\"); 系统.输出.打印(\"\"); System.out.print(\"\"); "
    "公开_类 公开_静态_无返回值 结束 主类 函数 变量循环尾 判断循环尾 计次循环尾";

// The separator text, then a tab and a line feed.
constexpr std::string_view kSeparators = "!@$%^&*(){}|<>?:\",./';\\][=-+，。、-……~；： “”\t\n";

constexpr std::array<std::string_view, 5> kTwoCharacterWords = {"变量", "数组", "集合", "成员", "常量"};
constexpr std::array<std::string_view, 6> kThreeCharacterWords = {"静变量", "静数组", "静集合",
                                                                  "终变量", "终集合", "终数组"};

}  // namespace

const std::vector<std::string>& highlightKeywords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list;
    std::string_view rest = kKeywordText;
    while (!rest.empty()) {
      size_t blank = rest.find(' ');
      // When no blank is left, find gives npos and substr takes the whole remainder, the last
      // word.
      list.emplace_back(rest.substr(0, blank));
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    return list;
  }();
  return words;
}

bool isSeparator(std::string_view character) {
  // The empty text is ruled out first because find would report it at position 0.
  return !character.empty() && kSeparators.find(character) != std::string_view::npos;
}

bool startsWithDeclarationWord(std::string_view text, bool constantCounts) {
  // Each word is compared with exactly its own number of characters.
  std::string_view two = text.substr(0, 6);
  // These characters take three bytes each in UTF-8, hence 6 and 9; a line that is too short gives
  // a shorter piece, which equals no word.
  std::string_view three = text.substr(0, 9);
  for (std::string_view word : kTwoCharacterWords)
    if (two == word && (constantCounts || word != "常量")) return true;
  return std::any_of(kThreeCharacterWords.begin(), kThreeCharacterWords.end(),
                     [&](std::string_view word) { return three == word; });
}

}  // namespace tovaro
