// Keyword tips: the tip files, the line that explains a word and the text
// the call tip shows.
#include "assist/core/keyword_tips.h"

#include <gtest/gtest.h>

#include "assist/core/completion_dictionary.h"
#include "common/core/texts.h"
#include "support/temp_folder.h"

using namespace tovaro;
using testing_support::TempFolder;

namespace {

std::string g(std::string_view utf8) { return utf8ToGbk(utf8); }

std::string tipFor(const std::string& tipText, std::string_view utf8Word) {
  auto line = lastTipLine(tipText, g(utf8Word));
  return line ? gbkToUtf8(*line) : "<none>";
}

}  // namespace

TEST(KeywordTips, TheLineThatNamesTheWord) {
  const std::string tips =
      g("[abstract] [抽象] 抽象类不能直接建对象\r\n"
        "说明行，没有方括号\r\n"
        "[int] 整数，第一行\r\n"
        "[Int] 整数，第二行\n"
        "[如果] 条件成立时执行\r\n"
        "末行 [类]");
  struct Case {
    const char* word;
    const char* line;
  };
  const Case cases[] = {
      {"abstract", "[abstract] [抽象] 抽象类不能直接建对象"},
      {"抽象", "[abstract] [抽象] 抽象类不能直接建对象"},
      {"ABSTRACT", "[abstract] [抽象] 抽象类不能直接建对象"},  // ASCII case ignored
      {"int", "[Int] 整数，第二行"},                           // the last line wins; LF alone ends a line
      {"类", "末行 [类]"},                                     // the last line has no line end
      {"如", "<none>"},                                        // only whole bracketed words
      {"", "<none>"},
      {"void", "<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(tipFor(tips, c.word), c.line) << c.word;
}

TEST(KeywordTips, MatchesStartOnlyAtCharacterBoundaries) {
  // 豙 is 0xD8 0x5B in GBK: its second byte is "[". "[aB]" inside it must
  // not be found from the middle of the character, and the trail bytes of
  // two-byte characters are never compared without case.
  const std::string tips = "\xD8[aB]\r\n";
  EXPECT_FALSE(lastTipLine(tips, "aB").has_value());
  EXPECT_TRUE(lastTipLine(std::string("x[aB]\r\n"), "Ab").has_value());
  const std::string upperTrail =
      "[\xB0"
      "A]\r\n";  // a two-byte character ending in "A"
  EXPECT_FALSE(lastTipLine(upperTrail,
                           "\xB0"
                           "a")
                   .has_value());
}

TEST(KeywordTips, CallTipText) {
  EXPECT_EQ(gbkToUtf8(keywordTipText(g("抽象"), g("[抽象] 说明"))),
            "关键：抽象\r\n\r\n释义：[抽象] 说明\r\n");
  // The highlight covers the first 6 bytes of the UTF-8 text: 关键.
  EXPECT_EQ(gbkToUtf8(keywordTipText("int", "x")).substr(0, 6), "关键");
}

TEST(KeywordTips, LoadsEveryTipFileJoined) {
  TempFolder folder;
  folder.write("libs/a.tkts", "[a] one");  // no line end: runs into the next file
  folder.write("libs/b.tkts", "[b] two\r\n");
  folder.write("libs/notes.txt", "[c] ignored\r\n");
  EXPECT_EQ(loadTipFiles(folder.file("libs")), "[a] one[b] two\r\n");
  EXPECT_EQ(loadTipFiles(folder.file("missing")), "");
}

TEST(KeywordTips, EveryDictionaryWordHasAShippedTip) {
  const std::string tips = loadTipFiles(std::string(TOVARO_SOURCE_DIR) + "/data/libs");
  ASSERT_FALSE(tips.empty());
  ASSERT_TRUE(decodeGbk(tips).has_value()) << "tip files are GBK";
  for (const std::string& word : completionDictionary())
    EXPECT_TRUE(lastTipLine(tips, word).has_value()) << gbkToUtf8(word);
}
