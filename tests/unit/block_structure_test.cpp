// Block words, comment and quote stripping, mark counting and the nesting
// rules that give every line its indentation and fold level.
#include "editor/core/block_structure.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/core/highlight_words.h"

using namespace tovaro;

// The block word must begin the line and be followed by a separator, so 如果a opens nothing, and
// neither does a word further along.
TEST(BlockStructure, ClosingWordForTheOpeningWordAtTheLineStart) {
  struct Case {
    const char* line;
    bool found;
    const char* closing;
  };
  // Words ending in 首 close with their 尾 partner, the others with 结束 and the word itself. What
  // follows the word, such as a function's modifiers, is not repeated in the closing line.
  const Case cases[] = {
      {"主类 甲", true, "结束 主类"},
      {"过程 乙", true, "结束 过程"},
      {"函数 公开_静态_无返回值 f()", true, "结束 函数"},
      {"如果 a", true, "结束 如果"},
      {"判断 a", true, "结束 判断"},
      {"计次循环首 i", true, "计次循环尾"},
      {"判断循环首 i", true, "判断循环尾"},
      {"变量循环首 i", true, "变量循环尾"},
      {"容错处理首 甲", true, "容错处理尾"},
      {"如果a", false, ""},
      {"结束 如果", false, ""},
      {"a 如果 b", false, ""},
  };
  for (const Case& c : cases) {
    ClosingWord word = closingWordFor(c.line);
    EXPECT_EQ(word.found, c.found) << c.line;
    EXPECT_EQ(word.closingLine, c.closing) << c.line;
  }
}

TEST(BlockStructure, PreparedLinesLoseTabsCommentsChineseQuotesAndOuterBlanks) {
  struct Case {
    const char* line;
    const char* prepared;
  };
  // Tabs go even from inside a word, while blanks are trimmed only at the two ends. In "x //
  // {\r\n" the comment takes the \r with it but leaves the \n, and the blank before that stays
  // because it is no longer last. Braces in ASCII quotes survive, unlike those in Chinese quotes.
  const Case cases[] = {
      {"\t\t如果 a\r\n", "如果 a\r\n"},
      {"如\t果 a", "如果 a"},
      {"  x /* { */ y  ", "x  y"},
      {"x /* a */ /* b */", "x"},
      {"x // {\r\n", "x \n"},
      {"x ' {", "x"},
      {"a = “{”", "a ="},
      {"a = “北京{”;", "a = ;"},  // characters sharing a byte with ” do not end the quote
      {"a = “”", "a = “”"},
      {"a = \"{\"", "a = \"{\""},
      {"\u3000如果 a\u3000", "如果 a"},
  };
  for (const Case& c : cases) EXPECT_EQ(prepareLine(c.line), c.prepared) << c.line;
}

TEST(BlockStructure, BlockDeltaUnderBothCountingRules) {
  struct Case {
    const char* line;
    int range;      // re-indenting a range: words and braces
    int enclosing;  // re-indenting an enclosing block: words only without braces
  };
  // The rules differ only where a line has both a word and a brace: 如果 (a) { counts 2 for a range,
  // but 1 for an enclosing block, where the brace counts and the word does not. A brace with no
  // word counts under both, even inside ASCII quotes. After 结束 any word closes one level, and a
  // block word there does not open another.
  const Case cases[] = {
      {"如果 (a) {", 2, 1},    {"} 否则 {", 0, 0},     {"结束 主类", -1, -1},  {"结束 随便什么", -1, -1},
      {"计次循环首 i", 1, 1},  {"计次循环尾", -1, -1}, {"容错处理首 x", 1, 1}, {"容错处理尾", -1, -1},
      {"结束 如果 }", -2, -1}, {"a = \"{\"", 1, 1},    {"a = “{”", 0, 0},      {"x /* { */", 0, 0},
      {"x // {", 0, 0},        {"x ' }", 0, 0},        {"如\t果 a", 1, 1},     {"普通 行", 0, 0},
  };
  for (const Case& c : cases) {
    // Counting relies on this step: it removes the braces in comments and Chinese quotes, and
    // joins a word split by a tab.
    std::string prepared = prepareLine(c.line);
    EXPECT_EQ(blockDelta(prepared, MarkCounting::WordsAndBraces), c.range) << c.line;
    EXPECT_EQ(blockDelta(prepared, MarkCounting::WordsWithoutBraces), c.enclosing) << c.line;
  }
}

namespace {

// A line that opens a block has 8192 added to its fold level, so 9216 is 1024 + 8192 and 9217 is
// the same one level deeper.
struct Expected {
  int indentation;
  int foldLevel;
  bool lineAboveToBase = false;
};

void expectLayouts(const std::vector<const char*>& lines, const std::vector<Expected>& expected,
                   int tabWidth = 4) {
  // One level is carried through all the lines, so each result depends on the lines before it and
  // their order.
  NestingLevel level;
  // Stops this helper, not the calling test, before the loop could index past the end of
  // `expected`.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    LineLayout layout =
        level.apply(blockDelta(prepareLine(lines[i]), MarkCounting::WordsAndBraces), tabWidth);
    EXPECT_EQ(layout.indentation, expected[i].indentation) << lines[i];
    EXPECT_EQ(layout.foldLevel, expected[i].foldLevel) << lines[i];
    EXPECT_EQ(layout.lineAboveToBase, expected[i].lineAboveToBase) << lines[i];
  }
}

}  // namespace

TEST(BlockStructure, NestingGivesIndentationAndFoldLevels) {
  // The deltas are 1, 0 and -1. The opening line is laid out before its own delta counts; the
  // closing line already returns to indentation 0 but keeps fold level 1025, so it folds away with
  // the block.
  expectLayouts({"如果 a", "x", "结束 如果"}, {{0, 9216}, {4, 1025}, {0, 1025}});
  // Loops and error handling nest like 如果.
  expectLayouts({"计次循环首 i", "x", "计次循环尾"}, {{0, 9216}, {4, 1025}, {0, 1025}});
  expectLayouts({"容错处理首 甲", "x", "容错处理尾"}, {{0, 9216}, {4, 1025}, {0, 1025}});
  expectLayouts({"主类 甲", "函数 f", "x", "结束 函数", "结束 主类"},
                {{0, 9216}, {4, 9217}, {8, 1026}, {4, 1026}, {0, 1025}});
  // } 否则 { keeps the level of the block it stands in.
  expectLayouts({"a {", "x", "} 否则 {", "y", "}"}, {{0, 9216}, {4, 1025}, {4, 1025}, {4, 1025}, {0, 1025}});
}

TEST(BlockStructure, UnbalancedTextGoesBelowTheBaseUntilAHeaderRestarts) {
  // Each stray } goes one level lower, to -4 and then -8. 如果 still gets the indentation -8, but
  // its fold level restarts at the base, so the x below it stands at 4 and not at -4.
  expectLayouts({"}", "}", "如果 a", "x"}, {{-4, 1024}, {-8, 1023}, {-8, 9216, true}, {4, 1025}});
}

TEST(HighlightWords, KeywordListAndSeparators) {
  const auto& words = highlightKeywords();
  // The checks below use fixed positions, so a word added or moved in the list means changing them
  // and this count.
  ASSERT_EQ(words.size(), 93u);
  EXPECT_EQ(words.front(), "抽象");
  EXPECT_EQ(words[91], "判断循环尾");
  EXPECT_EQ(words.back(), "计次循环尾");
  EXPECT_EQ(words[81], "系统.输出.打印换行(\"\");");

  for (const char* c : {"(", ")", " ", "\t", "\n", ",", ".", ";", "=", "-", "+", "<", ">", "，", "；", "“"})
    EXPECT_TRUE(isSeparator(c)) << c;
  // A carriage return is not a separator although a line feed is, and an empty string is not one
  // either.
  for (const char* c : {"", "\r", "#", "_", "a", "1", "如"}) EXPECT_FALSE(isSeparator(c)) << c;
}

TEST(HighlightWords, DeclarationWordsAtTheLineStart) {
  EXPECT_TRUE(startsWithDeclarationWord("变量 名字", false));
  EXPECT_TRUE(startsWithDeclarationWord("静数组 名字", false));
  EXPECT_TRUE(startsWithDeclarationWord("终变量 名字", false));
  // 常量 counts as a declaration word only when the second argument is true; the three words above
  // count without it.
  EXPECT_FALSE(startsWithDeclarationWord("常量 名字", false));
  EXPECT_TRUE(startsWithDeclarationWord("常量 名字", true));
  EXPECT_FALSE(startsWithDeclarationWord("x变量", true));
  EXPECT_FALSE(startsWithDeclarationWord("变", true));
}

// A walk can go on from any line: the level after a line follows from the
// fold level the walk gave it and the line's delta.
TEST(NestingLevel, LevelAfterALineFollowsFromItsFoldLevel) {
  // The runs cover what could make a fold level ambiguous: several levels opened or closed at
  // once, and levels below the base with a restart.
  const std::vector<int> deltaRuns[] = {
      {1, 0, 1, 0, 0, -1, 0, -1, 0},    // nested blocks
      {2, 0, -1, -1, 1, 1, -2},         // two opened on one line
      {-1, 0, 1, 0, -1, -1, -1, 2, 0},  // closings without openings
      {0, 0, 0},
  };
  for (const auto& deltas : deltaRuns) {
    NestingLevel walk;
    for (size_t i = 0; i < deltas.size(); ++i) {
      // The fold level describes the line before its own delta takes effect, which is why after()
      // needs the delta as well. For an opening line at 9216 with delta 1, the next line is at
      // 1025.
      int foldLevel = walk.apply(deltas[i], 4).foldLevel;
      // walk.value() is read after apply(), so both sides are the level that the next line starts
      // from.
      EXPECT_EQ(NestingLevel::after(foldLevel, deltas[i]).value(), walk.value()) << "line " << i;
    }
  }
}
