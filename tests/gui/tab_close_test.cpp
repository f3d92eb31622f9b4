// Closing and cycling tabs: Ctrl+W, a middle click and the close button close
// a tab, unsaved edits are asked about first, the last tab closed leaves a
// usable window, and Ctrl+Tab / Ctrl+Shift+Tab cycle.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "gui_test_support.h"
#include "question_answer.h"

using namespace testing_support;

namespace {

// Drives a main window with three small files open through key presses and mouse clicks, then
// checks the tab strip, the editor's text and the bytes on disk. A test calls openThree() first,
// and the fixed tab numbers used later count from the layout it leaves: index 0 hidden, the notice
// tab at 1, files from 2. Closing a tab moves the ones after it down by one, so later indices
// depend on what was closed before.
class TabCloseTest : public ::testing::Test {
 public:
  // a.tq, b.tq, c.tq in tabs 2, 3, 4; c.tq current.
  void openThree() {
    // Each file holds its own name, so the editor's text tells which document is shown; paths[i]
    // belongs to tab i + 2.
    for (const char* name : {"a.tq", "b.tq", "c.tq"})
      paths.push_back(folder.write(name, std::string(name) + "\r\n"));
    ASSERT_TRUE(window.open(paths, 5));
  }
  QTabBar* bar() { return window.strip()->tabBar(); }
  QPoint tabCentre(int tab) { return bar()->tabRect(tab).center(); }
  std::vector<std::string> titles() {
    std::vector<std::string> result;
    // Starts at 1 because tab 0 is the hidden one.
    for (int i = 1; i < window.strip()->count(); ++i)
      result.push_back(window.strip()->title(i).toStdString());
    return result;
  }
  void pressCtrl(Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier) {
    QTest::keyClick(window.component(), key, Qt::ControlModifier | more);
  }

  // Members are destroyed in reverse order, so the window goes before the folder that holds its
  // open files.
  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
  std::vector<std::string> paths;
};

}  // namespace

TEST_F(TabCloseTest, EachWayClosesItsTabAndShowsTheNextTabsText) {
  struct Case {
    const char* how;
    std::function<void(TabCloseTest&)> close;  // closes tab 3 (b.tq)
  };
  std::vector<Case> cases = {
      {"Ctrl+W on the current tab",
       [](TabCloseTest& t) {
         t.window.tabs().selectTab(3);
         t.pressCtrl(Qt::Key_W);
       }},
      {"middle click",
       [](TabCloseTest& t) { QTest::mouseClick(t.bar(), Qt::MiddleButton, {}, t.tabCentre(3)); }},
      {"close button",
       [](TabCloseTest& t) {
         // The cast gives null when the tab has no button on that side; the assertion then leaves
         // only this lambda.
         auto* button = qobject_cast<QAbstractButton*>(t.bar()->tabButton(3, QTabBar::RightSide));
         ASSERT_NE(button, nullptr);
         QTest::mouseClick(button, Qt::LeftButton);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    paths.clear();
    while (window.strip()->count() > 2) window->closeTab(window.strip()->count() - 1);
    openThree();
    c.close(*this);
    EXPECT_EQ(titles(), (std::vector<std::string>{"更新告示", "a.tq", "c.tq"}));
    // Whichever tab is current now, the editor shows its own text.
    int current = window.strip()->currentIndex();
    ASSERT_GE(current, 1);
    // The notice tab has no path. With b.tq gone, tab 2 is paths[0] and tab 3 is paths[2].
    EXPECT_EQ(window.tabs().path(current), current == 1 ? "" : current == 2 ? paths[0] : paths[2]);
    if (current >= 2) {
      EXPECT_EQ(window.text(), window.strip()->title(current).toStdString() + "\r\n");
    }
    // Tab 4 moved to index 3 and keeps its document.
    window.tabs().selectTab(3);
    EXPECT_EQ(window.text(), "c.tq\r\n");
  }
}

TEST_F(TabCloseTest, ClosingAnotherTabKeepsTheCurrentOneAndItsCaret) {
  openThree();
  window.tabs().selectTab(4);
  window.editor().gotoPos(2);
  QTest::mouseClick(bar(), Qt::MiddleButton, {}, tabCentre(2));
  EXPECT_EQ(titles(), (std::vector<std::string>{"更新告示", "b.tq", "c.tq"}));
  // c.tq was tab 4 and moves to 3 when a.tq, before it, goes; the selection has to follow the
  // document, not the index.
  EXPECT_EQ(window.strip()->currentIndex(), 3);
  EXPECT_EQ(window.text(), "c.tq\r\n");
  EXPECT_EQ(window.editor().currentPos(), 2);
}

TEST_F(TabCloseTest, UnsavedEditsAreAskedAboutFirst) {
  openThree();
  struct Case {
    const char* answer;
    std::function<void(QMessageBox*)> press;
    bool closed;
    std::string file;
  };
  // Cancel comes first because it leaves c.tq open for the save case, which closes it.
  std::vector<Case> cases = {
      {"取消", pressKey(Qt::Key_Escape), false, "c.tq\r\n"},
      {"保存", pressKey(Qt::Key_Return), true, "xc.tq\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    int count = window.strip()->count();
    window.tabs().selectTab(count - 1);
    window.editor().gotoPos(0);
    QTest::keyClicks(window.component(), "x");
    // The answer is set up before the key press, since the question opens while Ctrl+W is being
    // handled.
    auto seen = answerNextQuestion("closeQuestion", c.press);
    pressCtrl(Qt::Key_W);
    ASSERT_TRUE(seen->shown);
    // Only the cancelled case compares the question's text, as count - 1 still names c.tq there.
    EXPECT_TRUE(seen->text.contains(window.strip()->title(count - 1)) || c.closed);
    EXPECT_EQ(window.strip()->count(), c.closed ? count - 1 : count);
    EXPECT_EQ(readBytes(paths[2]), c.file);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    // Without the undo, the next round's "x" would make the saved file "xxc.tq".
    if (!c.closed) QTest::keyClick(window.component(), Qt::Key_Z, Qt::ControlModifier);  // back to saved
  }
  // 不保存 closes and writes nothing.
  window.tabs().selectTab(3);
  window.editor().gotoPos(0);
  QTest::keyClicks(window.component(), "y");
  auto seen = answerNextQuestion("closeQuestion", clickButton("discard"));
  pressCtrl(Qt::Key_W);
  ASSERT_TRUE(seen->shown);
  EXPECT_EQ(titles(), (std::vector<std::string>{"更新告示", "a.tq"}));
  EXPECT_EQ(readBytes(paths[1]), "b.tq\r\n");
}

TEST_F(TabCloseTest, ClosingTheLastTabLeavesAUsableWindow) {
  openThree();
  // Three presses remove the file tabs, 5 - 3 = 2, and the fourth hides the notice tab.
  for (int i = 0; i < 4; ++i) pressCtrl(Qt::Key_W);
  EXPECT_EQ(window.strip()->count(), 2) << "the notice tab is hidden, not removed";
  EXPECT_FALSE(window.strip()->isSelectable(window.strip()->currentIndex()));
  EXPECT_EQ(window.text(), "");
  QTest::keyClicks(window.component(), "lost?");
  EXPECT_EQ(window.text(), "") << "nothing can be typed where it could not be saved";
  pressCtrl(Qt::Key_S);               // saving with no file tab does nothing
  pressCtrl(Qt::Key_W);               // nor does closing
  pressCtrl(Qt::Key_Tab);             // nor cycling
  (*window).onToolbarItemClicked(8);  // save all
  // A file opens as before, editable.
  ASSERT_TRUE(window.open({paths[0]}, 3));
  // The hidden notice tab still occupies index 1, so the first file lands at 2.
  EXPECT_EQ(window.strip()->currentIndex(), 2);
  EXPECT_EQ(window.text(), "a.tq\r\n");
  window.editor().gotoPos(0);
  QTest::keyClicks(window.component(), "z");
  pressCtrl(Qt::Key_S);
  EXPECT_EQ(readBytes(paths[0]), "za.tq\r\n");
  // Opening a closed file again opens it.
  ASSERT_TRUE(window.open({paths[1]}, 4));
  EXPECT_EQ(window.text(), "b.tq\r\n");
}

TEST_F(TabCloseTest, CtrlTabCyclesAroundTheEnd) {
  openThree();
  std::vector<int> forward, backward;
  for (int i = 0; i < 4; ++i) {
    pressCtrl(Qt::Key_Tab);
    forward.push_back(window.strip()->currentIndex());
  }
  for (int i = 0; i < 4; ++i) {
    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with Shift.
    pressCtrl(Qt::Key_Backtab, Qt::ShiftModifier);
    backward.push_back(window.strip()->currentIndex());
  }
  EXPECT_EQ(forward, (std::vector<int>{1, 2, 3, 4}));  // tab 0 stays hidden
  // The forward round ended on tab 4, so going back starts with 3 and wraps from 1 to 4, passing
  // over 0.
  EXPECT_EQ(backward, (std::vector<int>{3, 2, 1, 4}));
  EXPECT_EQ(window.text(), "c.tq\r\n");
}
