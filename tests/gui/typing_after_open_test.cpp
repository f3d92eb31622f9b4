// Opening a file (or coming back to its tab) selects from position 1 to the
// end; typing at once replaces that selection. The anchor never lies inside
// a character, so what is typed and saved is always whole text.
#include <gtest/gtest.h>

#include "common/core/texts.h"
#include "gui_test_support.h"

using namespace testing_support;
using Sci = QsciScintillaBase;

namespace {

struct Case {
  const char* name;
  std::string bytes;     // the file as it lies on disk
  std::string expected;  // after typing "x" and saving
};

bool isContinuationByte(const tovaro::ScintillaEditor& ed, tovaro::sptr position) {
  return (static_cast<unsigned char>(ed.send(Sci::SCI_GETCHARAT, position)) & 0xC0) == 0x80;
}

}  // namespace

TEST(TypingAfterOpenTest, TheFirstKeyLeavesNoPieceOfACharacter) {
  const Case cases[] = {
      {"utf8-chinese-first", "主类 你好\r\n结束 主类\r\n", "x"},
      {"gbk-chinese-first", tovaro::utf8ToGbk("主类 你好\r\n"), "x"},
      {"ascii-first", "ab\r\n", "ax"},
      {"empty-first-line", "\r\nab", "x"},
  };
  for (bool comeBack : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (comeBack ? " (tab shown again)" : " (just opened)"));
      BuildRunDirectory runDirectory;
      TempFolder folder;
      Window window;
      std::string path = folder.write("first.tq", c.bytes);
      ASSERT_TRUE(window.open({path}, 3));
      if (comeBack) {
        ASSERT_TRUE(window.open({folder.write("other.tq", "y\r\n")}, 4));
        window.tabs().selectTab(2);
      }
      ASSERT_EQ(window.tabs().path(window.tabs().currentTab()), path);
      QTest::keyClick(window.component(), Qt::Key_X);
      QTest::keyClick(window.component(), Qt::Key_S, Qt::ControlModifier);
      EXPECT_EQ(readBytes(path), c.expected);
      EXPECT_TRUE(window.output().isEmpty()) << window.output().toStdString();
    }
  }
}

// The read-only notice tab shown at start-up gets the same selection.
TEST(TypingAfterOpenTest, TheNoticeTabsSelectionStartsOnACharacter) {
  BuildRunDirectory runDirectory;
  Window window;
  const tovaro::ScintillaEditor& ed = window.editor();
  ASSERT_GT(ed.length(), 1);
  tovaro::sptr anchor = ed.send(Sci::SCI_GETANCHOR);
  EXPECT_LE(anchor, 1);
  EXPECT_FALSE(isContinuationByte(ed, anchor));
  EXPECT_EQ(ed.currentPos(), ed.length());
}
