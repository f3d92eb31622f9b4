// Colouring on the real component: each case is a small document and the
// style that a part of it must end up with.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "common/core/source_file.h"
#include "editor_fixture.h"

using namespace testing_support;
using namespace tovaro;

namespace {

struct Case {
  const char* name;
  const char* text;
  const char* part;
  size_t from;  // where in the text to look for `part`
  int style;
};

const Case kCases[] = {
    {"keyword before a parenthesis", "如果 (a == 3) {", "如果", 0, 27},
    {"number between a blank and a parenthesis", "如果 (a == 3) {", "3", 0, 22},
    {"number after a Chinese character", "变量1 = 2", "1", 0, 0},
    {"number after the equals sign", "变量1 = 2", "2", 0, 22},
    {"decimal number", "a = 3.25;", "3.25", 0, 22},
    {"keyword inside a line comment", "// 如果 a", "// 如果 a", 0, 24},
    {"slashes inside Chinese quotes", "a = “网址//b”;", "“网址//b”", 0, 21},
    {"straight quotes", "a = \"如果\";", "\"如果\"", 0, 21},
    {"function name before its parenthesis", "打印(a);", "打印", 0, 25},
    {"member after a dot", "a.长度;", "长度", 0, 26},
    {"annotation", "@Override", "@Override", 0, 23},
    {"first of two block comments", "/* 如果 */ x /* 否则 */", "/* 如果 */", 0, 24},
    {"second of two block comments", "/* 如果 */ x /* 否则 */", "/* 否则 */", 0, 24},
    {"text between two block comments", "/* 如果 */ x /* 否则 */", " x ", 0, 0},
    // The search for the next comment resumes one character after the end
    // of the previous one: a comment opening right there is not found.
    {"comment after a gap", "/* a */ /* b\r\nc */ d", "c */", 0, 24},
    {"comment right after another", "/* a *//* b\r\nc */ d", "c", 0, 0},
    {"keyword between a generic's brackets", "List<String> a = new ArrayList<String>();", "new", 0, 0},
    {"keyword without generics", "a = new ArrayList();", "new", 0, 27},
    {"declared name", "变量 名字", "名字", 0, 28},
    {"constant without a value", "常量 名字", "名字", 0, 0},
    {"constant with a value", "常量 名字 = 1", "名字", 0, 28},
    {"type after 为", "参数 为 整数型", "整数型", 0, 28},
    {"unclosed block comment", "a /* b\r\n如果 c", "如果", 0, 27},
    {"unclosed block comment leaves its text", "a /* b\r\n如果 c", "/* b", 0, 0},
};

}  // namespace

TEST(Highlighter, StylesOfSmallDocuments) {
  EditorFixture fixture;
  for (const Case& c : kCases) {
    fixture.setText(c.text);
    EXPECT_EQ(fixture.stylesOf(c.part, c.from), std::set<int>{c.style}) << c.name << ": " << c.text;
  }
}

TEST(Highlighter, RecolouringARangeLeavesTheRestAndFindsEveryBlockComment) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  fixture.setText("如果 a\r\n如果 b\r\n/* c */");
  // Forget the colours, then recolour only the second line.
  resetStyle(ed, 0, ed.length());
  highlightRange(ed, ed.positionFromLine(1), ed.lineEndPosition(1));
  EXPECT_EQ(fixture.stylesOf("如果 a").count(27), 0u);
  EXPECT_EQ(fixture.stylesOf("如果", 6), std::set<int>{27});
  EXPECT_EQ(fixture.stylesOf("/* c */"), std::set<int>{24});
}

// The block comment pass styles without resetting first; that gives the same
// colours only because the component replaces a style whatever the mask.
TEST(Highlighter, TheComponentIgnoresTheStylingMask) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  fixture.setText("abcdef");
  resetStyle(ed, 0, ed.length());
  ed.startStyling(0, 1);
  ed.setStyling(6, 3);
  EXPECT_EQ(ed.styleAt(0), 6);
  ed.startStyling(0, 24);
  ed.setStyling(24, 3);
  EXPECT_EQ(ed.styleAt(1), 24);
}

namespace {

// Every style of the document after colouring [start, end) from plain text.
std::vector<int> stylesAfter(const ScintillaEditor& ed, sptr start, sptr end, HighlightSearch search) {
  resetStyle(ed, 0, ed.length());
  highlightRange(ed, start, end, search);
  std::vector<int> styles;
  for (sptr i = 0; i < ed.length(); ++i) styles.push_back(ed.styleAt(i));
  return styles;
}

// Pieces of code mixed at random: keywords in other cases, next to letters and digits, the characters whose
// case folding gives ASCII letters (Kelvin sign, long s, ligatures, ß, İ),
// Chinese words and punctuation, quotes and comments.
std::string generatedText(std::mt19937& random) {
  static const std::vector<std::string> pieces = {"public",
                                                  "PUBLIC",
                                                  "Class",
                                                  "ClassName",
                                                  "new",
                                                  "xnew",
                                                  "new2",
                                                  "如果",
                                                  "如果x",
                                                  "否则",
                                                  "公开_静态_无返回值",
                                                  "系统.输出.打印换行(\"\");",
                                                  "System.out.println(\"\");",
                                                  "SYSTEM.OUT.PRINT(\"\");",
                                                  "非Java代码接口",
                                                  "brea\u212A",
                                                  "\u212Aeep",
                                                  "\u017Ftatic",
                                                  "\uFB01nal",
                                                  "ﬁnal",
                                                  "ßuper",
                                                  "\u0130f",
                                                  "if",
                                                  "IF",
                                                  " ",
                                                  " ",
                                                  "\t",
                                                  "\r\n",
                                                  "\r\n",
                                                  "(",
                                                  ")",
                                                  "{",
                                                  "}",
                                                  ";",
                                                  ".",
                                                  ",",
                                                  "“",
                                                  "”",
                                                  "\"",
                                                  "//",
                                                  "/*",
                                                  "*/",
                                                  "<",
                                                  ">",
                                                  "=",
                                                  "1",
                                                  "2.5",
                                                  "@Over",
                                                  "#",
                                                  "'",
                                                  "中",
                                                  "，",
                                                  "…",
                                                  "×",
                                                  "_",
                                                  "é",
                                                  "Ω"};
  std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(1, 60);
  std::string text;
  for (int n = count(random); n > 0; --n) text += pieces[pick(random)];
  return text;
}

}  // namespace

// Searching the bytes gives the styles the component's own search gives: the
// examples, the fuzz seeds and generated texts, over several ranges.
TEST(Highlighter, ByteScanGivesTheStylesOfTheComponentsSearch) {
  std::vector<std::string> texts;
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"examples", "tests/fuzz/corpus"})
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(TOVARO_SOURCE_DIR) / folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
  for (const auto& file : files) {
    SourceText source = decodeSourceBytes(readFileBytes(file.string()).value_or(""));
    if (!source.readOnly && source.utf8.size() < 20000) texts.push_back(source.utf8);
  }
  ASSERT_GT(texts.size(), 20u);
  std::mt19937 random(24);
  for (int i = 0; i < 400; ++i) texts.push_back(generatedText(random));

  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  for (const std::string& text : texts) {
    fixture.setText(text);
    sptr length = ed.length();
    std::uniform_int_distribution<sptr> anywhere(0, length);
    sptr a = anywhere(random);
    sptr b = anywhere(random);
    // Whole, from a middle line on, and between two places that may lie
    // inside lines (a recolouring up to the caret ends there).
    const std::pair<sptr, sptr> ranges[] = {
        {0, length}, {ed.positionFromLine(ed.lineCount() / 2), length}, {std::min(a, b), std::max(a, b)}};
    for (auto [start, end] : ranges) {
      ASSERT_EQ(stylesAfter(ed, start, end, HighlightSearch::ByteScan),
                stylesAfter(ed, start, end, HighlightSearch::Component))
          << "[" << start << ", " << end << ") in:\n"
          << text;
    }
  }
}
