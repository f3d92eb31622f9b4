// Find and replace through the find bar with real keys: the search options
// as a table, stepping and going around the end, replace and replace all
// (one undo step), Escape, and Ctrl+G.
#include "shell/find_bar.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "gui_test_support.h"
#include "question_answer.h"

using namespace testing_support;

namespace {

// The tests count in UTF-8 bytes, three for each Chinese character. The first line takes 20 bytes
// and its line end 2, so the second starts at 22 and the third at 47. Changing this text moves the
// positions expected below.
const std::string kText = "Alpha alpha alphabet\r\n中文 测试 中文字\r\nx1 x22 x333\r\n";

class FindBarTest : public ::testing::Test {
 public:
  FindBarTest() {
    std::string path = folder.write("find.java", kText);  // UTF-8
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failure here is
    // recorded and the test goes on.
    EXPECT_TRUE(window.open({path}, 3));
    // Drops the selection that opening leaves and makes the first search start at the top.
    window.editor().gotoPos(0);
    bar = window->findChild<tovaro::FindBar*>(QStringLiteral("findBar"));
  }
  // Keys go to whichever widget has the focus, as a user's would, so a test using this also
  // depends on the focus being right.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  // Types into the focused find field; Chinese as an input-method commit.
  void typeFind(const QString& text) {
    // The text goes in at the field's cursor and adds to what is there; clear the field first for
    // a new search.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(bar->findField(), &commit);
  }
  std::string selected() { return window.editor().selectedText(); }
  // A byte position, not a character count. With nothing selected it is the caret's position.
  long selectionStart() {
    tovaro::sptr start = 0, end = 0;
    window.editor().getSelection(start, end);
    return static_cast<long>(start);
  }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
  tovaro::FindBar* bar = nullptr;
};

}  // namespace

TEST_F(FindBarTest, OptionsAndSteppingAroundTheEnd) {
  struct Case {
    QString find;
    const char* option;        // a check box to tick, or ""
    std::vector<long> starts;  // selection after typing, then after each F3
    std::string first;         // the text of the first match
  };
  const long chinese = 22;  // byte position of the first "中文"
  // Without options "alpha" ignores case and matches inside "alphabet": 0, 6, 12, then around to
  // 0. wholeWord drops the one at 12, matchCase the one at 0. The second "中文" is at 22 + 14 = 36.
  // "文\S+" needs a character other than a space after 文, which only the one at 22 + 17 = 39 has,
  // so F3 comes back to the same match.
  std::vector<Case> cases = {
      {"alpha", "", {0, 6, 12, 0}, "Alpha"},
      {"alpha", "matchCase", {6, 12, 6, 12}, "alpha"},
      {"alpha", "wholeWord", {0, 6, 0, 6}, "Alpha"},
      {"x\\d+", "regex", {47, 50, 54, 47}, "x1"},
      {"中文", "", {chinese, chinese + 14, chinese, chinese + 14}, "中文"},
      {"中.", "regex", {chinese, chinese + 14, chinese, chinese + 14}, "中文"},
      {"文\\S+", "regex", {chinese + 17, chinese + 17, chinese + 17, chinese + 17}, "文字"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.find.toStdString() + " " + c.option);
    window.editor().gotoPos(0);
    // From the second case on the bar is already open, and Ctrl+F must still bring the focus back
    // to the find field.
    QTest::keyClick(window.component(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), bar->findField());
    // Sets all three boxes, so the option of the case before is unticked.
    for (const char* name : {"matchCase", "wholeWord", "regex"})
      bar->findChild<QCheckBox*>(name)->setChecked(std::string(name) == c.option);
    bar->findField()->clear();
    typeFind(c.find);
    // No Enter has been pressed: the search runs as the text changes.
    std::vector<long> starts{selectionStart()};
    EXPECT_EQ(selected(), c.first);
    for (int i = 0; i < 3; ++i) {
      press(Qt::Key_F3);
      starts.push_back(selectionStart());
    }
    EXPECT_EQ(starts, c.starts);
  }
}

TEST_F(FindBarTest, StepsBackwardAndSaysWhenNothingIsFound) {
  QTest::keyClick(window.component(), Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(bar->findField(), "alpha");
  // Each of the five letters starts a new search, yet the match stays at 0, so a longer text is
  // searched from the start of the present match and not from its end.
  EXPECT_EQ(selectionStart(), 0);
  press(Qt::Key_Return, Qt::ShiftModifier);  // previous, around the start
  EXPECT_EQ(selectionStart(), 12);
  press(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(selectionStart(), 6);
  // The field now holds "alphazzz", as the keys add to the earlier text.
  QTest::keyClicks(bar->findField(), "zzz");
  EXPECT_EQ(bar->status()->text(), QStringLiteral("找不到"));
  EXPECT_EQ(selectionStart(), 6) << "the selection stays";
  // Escape closes the bar and gives the keys back to the editor.
  press(Qt::Key_Escape);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), window.component());
}

TEST_F(FindBarTest, ReplaceAllIsOneUndoStepAndCounts) {
  struct Case {
    QString find, replacement;
    const char* option;
    int count;
    std::string text;
  };
  // "alpha" also matches inside "alphabet", which leaves "βbet". \1 puts back the digits caught by
  // the group. "^" matches without taking up any text and counts 4, because the empty line after
  // the last line end has a start too.
  std::vector<Case> cases = {
      {"alpha", "β", "", 3, "β β βbet\r\n中文 测试 中文字\r\nx1 x22 x333\r\n"},
      {"x(\\d+)", "y\\1", "regex", 3, "Alpha alpha alphabet\r\n中文 测试 中文字\r\ny1 y22 y333\r\n"},
      {"中文", "汉语", "", 2, "Alpha alpha alphabet\r\n汉语 测试 汉语字\r\nx1 x22 x333\r\n"},
      {"^", "> ", "regex", 4, "> Alpha alpha alphabet\r\n> 中文 测试 中文字\r\n> x1 x22 x333\r\n> "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.find.toStdString());
    QTest::keyClick(window.component(), Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(bar->replaceField()->isVisible());
    for (const char* name : {"matchCase", "wholeWord", "regex"})
      bar->findChild<QCheckBox*>(name)->setChecked(std::string(name) == c.option);
    bar->findField()->clear();
    typeFind(c.find);
    bar->replaceField()->setText(c.replacement);
    QTest::mouseClick(bar->findChild<QPushButton*>("replaceAll"), Qt::LeftButton);
    EXPECT_EQ(window.text(), c.text);
    EXPECT_EQ(bar->status()->text(), QStringLiteral("已替换 %1 处").arg(c.count));
    // Sent straight to the editor, since the focus may be in the bar. The undo also restores the
    // text that the next case starts from.
    QTest::keyClick(window.component(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.text(), kText) << "one Ctrl+Z undoes it all";
  }
}

TEST_F(FindBarTest, ReplaceReplacesTheMatchAndSelectsTheNext) {
  QTest::keyClick(window.component(), Qt::Key_H, Qt::ControlModifier);
  QTest::keyClicks(bar->findField(), "alpha");
  // Typing selected "Alpha" at 0; ticking the box searches again and moves the selection to 6.
  bar->findChild<QCheckBox*>("matchCase")->setChecked(true);
  bar->replaceField()->setText("beta");
  EXPECT_EQ(selectionStart(), 6);
  bar->replaceField()->setFocus();
  press(Qt::Key_Return);  // Enter in the replace field replaces
  // 21 bytes are the whole first line: 19 of text and 2 of line end.
  EXPECT_EQ(window.text().substr(0, 21), "Alpha beta alphabet\r\n");
  // "alphabet" began at 12 and moves to 11, as "beta" is one byte shorter than "alpha".
  EXPECT_EQ(selectionStart(), 11);
  EXPECT_EQ(selected(), "alpha");
}

TEST_F(FindBarTest, CtrlGGoesToALine) {
  auto seen = answerNextModal<QInputDialog>([](QInputDialog* dialog) {
    auto* spin = dialog->findChild<QSpinBox*>();
    // The box already holds a number, so it is selected first and the 3 replaces it.
    spin->selectAll();
    QTest::keyClicks(spin, "3");
    QTest::keyClick(spin, Qt::Key_Return);
  });
  QTest::keyClick(window.component(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_TRUE(seen->shown && !seen->leftOpen);
  // The user counts lines from 1 and the editor from 0.
  EXPECT_EQ(window.editor().currentLine(), 2);
  // The focus is back in the editor only once the main window is active again after the dialog.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
  EXPECT_EQ(QApplication::focusWidget(), window.component());
}

// A match in the part of a long document that is not loaded yet is found:
// the search brings the rest in first.
TEST(FindBarLongDocument, FindsTextNotLoadedYet) {
  // Built here and not taken from FindBarTest, whose constructor opens its own short file.
  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
  std::string text;
  for (int i = 0; i < 5000; ++i) text += (i == 4000 ? "独一无二的词\r\n" : "普通的一行\r\n");
  ASSERT_TRUE(window.open({folder.write("long.java", text)}, 3));
  // Shows that the text is really incomplete before the search: the first 1000 lines and the empty
  // one after their last line end. The line looked for, number 4000, is not among them.
  ASSERT_EQ(window.editor().lineCount(), 1001);
  QTest::keyClick(window.component(), Qt::Key_F, Qt::ControlModifier);
  auto* bar = window->findChild<tovaro::FindBar*>(QStringLiteral("findBar"));
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("独一无二"));
  QApplication::sendEvent(bar->findField(), &commit);
  EXPECT_EQ(window.editor().selectedText(), "独一无二");
  tovaro::sptr start = 0, end = 0;
  window.editor().getSelection(start, end);
  // Lines count from 0, as i does above, so the match has its true place in the whole document.
  EXPECT_EQ(window.editor().lineFromPosition(start), 4000);
  // Loading the rest must neither lose nor repeat a line.
  EXPECT_EQ(window.text(), text);
}
