// Indentation and fold levels written into the real component by the two
// re-indent operations, and folding by the fold margin.
#include "editor/reindent.h"

#include <Qsci/qsciscintillabase.h>
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "editor_fixture.h"

using namespace testing_support;
using namespace tovaro;

namespace {

using Sci = QsciScintillaBase;

// Sets small block-structured texts in the real editor component, runs reindentRange or
// reindentEnclosingBlock on them and reads back what the lines got. layouts() gives one
// indentation and fold level per line, so a whole result is compared at once. Fold levels are
// Scintilla's: 1024 is the base, each depth adds one and a header line adds 8192, so 9217 is a
// header at depth 1.
struct Layout {
  int indentation;
  int foldLevel;
  bool operator==(const Layout&) const = default;
};

std::vector<Layout> layouts(const ScintillaEditor& ed) {
  std::vector<Layout> result;
  for (sptr line = 0; line < ed.lineCount(); ++line)
    result.push_back({ed.lineIndentation(line), ed.foldLevel(line)});
  return result;
}

// gtest finds this by argument-dependent lookup, so it must share Layout's namespace; without it a
// failure would print raw bytes.
void PrintTo(const Layout& l, std::ostream* os) { *os << "{" << l.indentation << ", " << l.foldLevel << "}"; }

}  // namespace

TEST(Reindent, RangeCountsBothMarksOfABraceLineAndTheEnclosingBlockOne) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  const int t = ed.tabWidth();
  const std::string text = "主类 甲\r\n函数 乙\r\n如果 (a) {\r\nx\r\n}\r\n结束 函数\r\n结束 主类";
  fixture.setText(text);
  // Setting a text gives its lines their fold levels and keeps every byte.
  EXPECT_EQ(fixture.text(), text);
  EXPECT_EQ(ed.foldLevel(0), 9216);
  EXPECT_EQ(ed.foldLevel(3), 1028);
  // Re-indenting a range counts 如果 and { as two openings.
  reindentRange(ed, 0, -1 + ed.lineCount());
  EXPECT_EQ(
      layouts(ed),
      (std::vector<Layout>{
          {0, 9216}, {t, 9217}, {2 * t, 9219}, {4 * t, 1028}, {3 * t, 1028}, {2 * t, 1027}, {t, 1026}}));
  // The enclosing block counts one, and the text comes out balanced.
  EXPECT_EQ(reindentEnclosingBlock(ed, 3, kToDocumentEnd), 6);
  EXPECT_EQ(layouts(ed),
            (std::vector<Layout>{
                {0, 9216}, {t, 9217}, {2 * t, 9218}, {3 * t, 1027}, {2 * t, 1027}, {t, 1026}, {0, 1025}}));
}

TEST(Reindent, EnclosingBlockStopsAfterTheNextTopLevelHeader) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  fixture.setText("如果 a\r\nx\r\n结束 如果\r\n如果 b\r\ny\r\n结束 如果\r\nz");
  ed.setLineIndentation(4, 7);
  ed.setLineIndentation(1, 7);
  EXPECT_EQ(outermostFoldHeader(ed, 1), 0);
  EXPECT_EQ(outermostFoldHeader(ed, 6), 6);
  EXPECT_EQ(reindentEnclosingBlock(ed, 1, kToDocumentEnd), 3);
  EXPECT_EQ(ed.lineIndentation(1), ed.tabWidth());
  EXPECT_EQ(ed.lineIndentation(4), 7);  // the next block is left as it was
}

TEST(Reindent, RangeStartsOneLineEarlierAndEndsAtTheDocument) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  fixture.setText("a\r\na\r\na\r\na\r\na\r\na\r\na\r\na\r\na\r\na\r\na\r\na");
  auto reindentAfterScrambling = [&](sptr first, sptr last) {
    // Scrambled anew for each call. These lines have no depth and come out at 0, so a line still
    // at 7 was not touched.
    for (sptr line = 0; line < ed.lineCount(); ++line) ed.setLineIndentation(line, 7);
    reindentRange(ed, first, last);
    std::vector<sptr> touched;
    for (sptr line = 0; line < ed.lineCount(); ++line)
      if (ed.lineIndentation(line) != 7) touched.push_back(line);
    return touched;
  };
  EXPECT_EQ(reindentAfterScrambling(5, 9), (std::vector<sptr>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(reindentAfterScrambling(0, 3), (std::vector<sptr>{0, 1, 2, 3}));
  // The start moves back from 10 to 9, and the end, far past the document, is cut to the last
  // line, 11.
  EXPECT_EQ(reindentAfterScrambling(10, 500), (std::vector<sptr>{9, 10, 11}));
  EXPECT_EQ(ed.lineCount(), 12);
  // Up to the caret's line.
  ed.gotoLine(2);
  EXPECT_EQ(reindentAfterScrambling(1, kToCaretLine), (std::vector<sptr>{0, 1, 2}));
}

TEST(Reindent, UnbalancedTextStaysBelowTheBaseUntilAHeader) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  fixture.setText("}\r\n}\r\n如果 a\r\nx");
  reindentRange(ed, 0, 3);
  // Depth does not show below the base: both } get 1024, and 如果 opens from there, so x is one tab
  // in at 1025.
  EXPECT_EQ(layouts(ed), (std::vector<Layout>{{0, 1024}, {0, 1024}, {0, 9216}, {ed.tabWidth(), 1025}}));
}

TEST(Reindent, FoldMarginFoldsABlock) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  fixture.setText("如果 a\r\nx\r\ny\r\n结束 如果\r\nz");
  QsciScintillaBase* component = ed.window();
  // Steps over the widths of margins 0 and 1 and 4 pixels further, into the fold margin; y is the
  // middle of the first line.
  int x = static_cast<int>(ed.send(Sci::SCI_GETMARGINWIDTHN, 0) + ed.send(Sci::SCI_GETMARGINWIDTHN, 1) + 4);
  int y = ed.pointYFromPosition(0) + ed.textHeight(0) / 2;
  QTest::mouseClick(component->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  EXPECT_FALSE(ed.send(Sci::SCI_GETLINEVISIBLE, 1));
  EXPECT_FALSE(ed.send(Sci::SCI_GETLINEVISIBLE, 3));
  EXPECT_TRUE(ed.send(Sci::SCI_GETLINEVISIBLE, 4));
  QTest::mouseClick(component->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  EXPECT_TRUE(ed.send(Sci::SCI_GETLINEVISIBLE, 1));
}
