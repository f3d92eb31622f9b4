// Completion on GBK texts: the dictionary, pinyin, the fragment before the
// caret and the words it finds.
#include "assist/core/completion_matching.h"

#include <gtest/gtest.h>

#include "assist/core/completion_dictionary.h"
#include "assist/core/pinyin.h"
#include "common/core/texts.h"

using namespace tovaro;

namespace {

std::string g(std::string_view utf8) { return utf8ToGbk(utf8); }

std::vector<std::string> utf8Words(const std::vector<std::string>& gbk) {
  std::vector<std::string> words;
  for (const std::string& w : gbk) words.push_back(gbkToUtf8(w));
  return words;
}

std::vector<std::string> dictionaryMatches(std::string_view utf8Fragment) {
  return utf8Words(matchingWords(completionDictionary(), g(utf8Fragment)));
}

}  // namespace

TEST(CompletionDictionary, HoldsTheWordsInTheirOrder) {
  const auto words = utf8Words(completionDictionary());
  ASSERT_EQ(words.size(), 112u);
  EXPECT_EQ(words[0], "抽象");
  EXPECT_EQ(words[1], "abstract");
  EXPECT_EQ(words[81], "系统.输出.打印换行(\"\");");
  EXPECT_EQ(words[82], "System.out.println(\"\");");
  EXPECT_EQ(words[85], "公开_类");
  EXPECT_EQ(words[109], "文本型[]");
  EXPECT_EQ(words[111], "数组");
  EXPECT_TRUE(isDictionaryWord(g("判断循环首")));
  EXPECT_FALSE(isDictionaryWord(g("判断")));
}

TEST(Pinyin, EveryGb2312CharacterHasASyllable) {
  // Level 1 is lead bytes 0xB0-0xD7; 0xD7FA-0xD7FE are unassigned. Level 2
  // (0xD8-0xF7) is complete.
  for (int lead = 0xB0; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      bool assigned = !(lead == 0xD7 && trail >= 0xFA);
      std::string_view syllable =
          pinyinSyllable(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      EXPECT_EQ(!syllable.empty(), assigned) << std::hex << lead << trail;
      for (char c : syllable) EXPECT_TRUE(c >= 'a' && c <= 'z') << syllable;
    }
}

TEST(Pinyin, KnownReadings) {
  struct Case {
    const char* text;
    const char* full;
    const char* initials;
  };
  const Case cases[] = {
      {"公", "gong", "g"},
      {"开", "kai", "k"},
      {"行", "xing", "x"},
      {"长", "zhang", "z"},  // Unihan's first reading
      {"绿", "lv", "l"},     // ü is typed v
      {"公开_静态_无返回值", "gongkai_jingtai_wufanhuizhi", "gk_jt_wfhz"},
      {"非Java代码接口", "feiJavadaimajiekou", "fJavadmjk"},  // bytes below 0x80 are copied
      {"Pub", "Pub", "Pub"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fullPinyin(g(c.text)), c.full) << c.text;
    EXPECT_EQ(pinyinInitials(g(c.text)), c.initials) << c.text;
  }
}

TEST(Pinyin, CharactersOutsideTheTableContributeNothing) {
  // 丂 (GBK 0x8140) and the ideographic space (0xA1A1) lie outside levels 1
  // and 2; a lead byte without its trail at the end is no character.
  EXPECT_EQ(fullPinyin("a\x81\x40"
                       "b"),
            "ab");
  EXPECT_EQ(pinyinInitials(g("公　开")), "gk");
  EXPECT_EQ(fullPinyin(g("公") + "\xB0"), "gong");
}

TEST(CompletionFragment, TrimsAndDropsTheLastTwoBytes) {
  struct Case {
    std::string wordText;
    int ch;
    std::string fragment;
  };
  const Case cases[] = {
      {"pu\r\n", 'u', "pu"},  // end of line: the word end took the CR LF
      {"pu\n", 'u', "pu"},    // LF alone: only the LF goes
      {"pu)", 'u', "p"},      // before ")": the word less its last letter
      {"  gk\r\n", 'k', "gk"},
      {g("　如") + "\r\n", 0xD5, g("如")},  // ideographic space trimmed
      {"a?b?\r\n", 0, "ab"},                // after Backspace "?" goes
      {"a?b?\r\n", 'b', "a?b?"},
      {"\r\n", 13, ""},
      {"x", 'x', ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(completionFragment(c.wordText, c.ch), c.fragment) << c.wordText;
}

TEST(CompletionMatching, PrefixAndPinyin) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(dictionaryMatches("pu"), Words{"public"});
  EXPECT_EQ(dictionaryMatches("gk"), (Words{"公开", "公开_类", "公开_静态_无返回值"}));
  EXPECT_EQ(dictionaryMatches("gongkai"), (Words{"公开", "公开_类", "公开_静态_无返回值"}));
  EXPECT_EQ(dictionaryMatches("如"), Words{"如果"});  // a Chinese fragment: bytes only
  EXPECT_EQ(dictionaryMatches("Pub"), Words{});       // case-sensitive
  EXPECT_EQ(dictionaryMatches(""), Words{});
  EXPECT_EQ(dictionaryMatches("zzz"), Words{});
  EXPECT_EQ(dictionaryMatches("System.out.p"),
            (Words{"System.out.println(\"\");", "System.out.print(\"\");"}));
  // Both initials and syllables: 判断循环首 and 判断循环尾 by pdxh, 整数型 by zhengs.
  EXPECT_EQ(dictionaryMatches("pdxh"), (Words{"判断循环首", "判断循环尾"}));
  EXPECT_EQ(dictionaryMatches("zhengs"), Words{"整数型"});
}
