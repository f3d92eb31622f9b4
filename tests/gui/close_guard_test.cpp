// No lost edits: closing the window with unsaved tabs asks first, each
// answer does what it says, a failed save keeps the window open, and a
// session ended by a signal leaves recovery copies that the next start
// offers and restores byte for byte.
#include "shell/close_guard.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QInputMethodEvent>
#include <csignal>

#include "event_wait.h"
#include "gui_test_support.h"
#include "project/recovery_keeper.h"
#include "question_answer.h"
#include "shell/termination_watcher.h"

using namespace testing_support;

namespace {

const std::string kGbkA = "\xD6\xF7\xC0\xE0 \xBC\xD7\r\n";  // "主类 甲\r\n" in GBK
const std::string kUtf8B = "class 乙 {}\n";                 // UTF-8 file

class CloseGuardTest : public ::testing::Test {
 protected:
  CloseGuardTest() : window(std::make_unique<Window>()) {}

  // Types `text` at the start of tab `tab`, as keys and an input-method commit.
  void typeAtStart(int tab, const char* ascii, const QString& chinese = QString()) {
    window->tabs().selectTab(tab);
    window->editor().gotoPos(0);
    QTest::keyClicks(window->component(), ascii);
    if (!chinese.isEmpty()) {
      QInputMethodEvent commit;
      commit.setCommitString(chinese);
      QApplication::sendEvent(window->component(), &commit);
    }
  }
  // Opens a.tq (GBK) and b.java (UTF-8) in tabs 2 and 3.
  void openTwoFiles() {
    a = folder.write("a.tq", kGbkA);
    b = folder.write("b.java", kUtf8B);
    ASSERT_TRUE(window->open({a, b}, 4));
  }
  void clickClose() { QTest::mouseClick((*window)->controls().closeButton, Qt::LeftButton); }
  bool windowOpen() { return (*window)->isVisible(); }
  tovaro::RecoveryKeeper& recovery() { return (*window)->recovery(); }
  bool hasCopy(const std::string& path) { return fs::exists(recovery().store().copyPathFor(path)); }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  std::unique_ptr<Window> window;
  std::string a, b;
};

}  // namespace

TEST_F(CloseGuardTest, CancelNamesTheUnsavedTabsAndKeepsEverything) {
  openTwoFiles();
  typeAtStart(2, "xy");
  typeAtStart(3, "z");
  auto seen = answerNextQuestion("closeQuestion", pressKey(Qt::Key_Escape));
  clickClose();
  ASSERT_TRUE(seen->shown);
  EXPECT_TRUE(seen->text.contains("a.tq")) << seen->text.toStdString();
  EXPECT_TRUE(seen->text.contains("b.java")) << seen->text.toStdString();
  EXPECT_TRUE(windowOpen());
  EXPECT_EQ(readBytes(a), kGbkA);
  EXPECT_EQ(readBytes(b), kUtf8B);
  window->tabs().selectTab(2);
  EXPECT_EQ(window->text(), "xy主类 甲\r\n");
}

TEST_F(CloseGuardTest, SaveAllWritesEveryUnsavedTabByteExactly) {
  openTwoFiles();
  typeAtStart(2, "x", QStringLiteral("中"));
  typeAtStart(3, "y", QStringLiteral("文"));
  auto seen = answerNextQuestion("closeQuestion", pressKey(Qt::Key_Return));  // Enter = 保存全部
  clickClose();
  ASSERT_TRUE(seen->shown);
  EXPECT_FALSE(windowOpen());
  EXPECT_EQ(readBytes(a), "x\xD6\xD0" + kGbkA);  // "中" in GBK
  EXPECT_EQ(readBytes(b), "y文" + kUtf8B);
}

TEST_F(CloseGuardTest, DoNotSaveClosesWritesNothingAndRemovesTheRecoveryCopies) {
  openTwoFiles();
  typeAtStart(2, "x");
  recovery().writeCopies();
  ASSERT_TRUE(hasCopy(a));
  auto seen = answerNextQuestion("closeQuestion", clickButton("discard"));
  clickClose();
  ASSERT_TRUE(seen->shown);
  EXPECT_FALSE(seen->text.contains("b.java")) << "only unsaved tabs are named";
  EXPECT_FALSE(windowOpen());
  EXPECT_EQ(readBytes(a), kGbkA);
  EXPECT_FALSE(hasCopy(a));
}

TEST_F(CloseGuardTest, AFailedSaveCancelsTheCloseAndSaysWhy) {
  std::string path = folder.write("sub/c.tq", "abc\r\n");
  ASSERT_TRUE(window->open({path}, 3));
  typeAtStart(2, "x");
  fs::remove_all(folder.file("sub"));  // the save cannot write into a missing folder
  auto seen = answerNextQuestion("closeQuestion", pressKey(Qt::Key_Return));
  clickClose();
  ASSERT_TRUE(seen->shown);
  EXPECT_TRUE(windowOpen());
  EXPECT_TRUE(window->output().contains(QStringLiteral("保存失败"))) << window->output().toStdString();
  EXPECT_EQ(window->text(), "xabc\r\n");
}

TEST_F(CloseGuardTest, WithoutUnsavedEditsTheWindowClosesWithoutAQuestion) {
  openTwoFiles();
  typeAtStart(2, "x");
  QTest::keyClick(window->component(), Qt::Key_Backspace);  // back to the file's text
  auto seen = answerNextQuestion("closeQuestion", pressKey(Qt::Key_Escape));
  clickClose();
  EXPECT_FALSE(windowOpen());
  // A question would have been modal inside the close: none was shown.
  EXPECT_FALSE(seen->shown);
}

TEST_F(CloseGuardTest, RecoveryCopiesFollowTheUnsavedEdits) {
  openTwoFiles();
  typeAtStart(2, "x");
  recovery().writeCopies();
  EXPECT_TRUE(hasCopy(a));
  EXPECT_FALSE(hasCopy(b));
  QTest::keyClick(window->component(), Qt::Key_S, Qt::ControlModifier);  // a clean save
  EXPECT_FALSE(hasCopy(a));
  typeAtStart(2, "y");
  recovery().writeCopies();
  EXPECT_TRUE(hasCopy(a));
  QTest::keyClick(window->component(), Qt::Key_Z, Qt::ControlModifier);  // undone: nothing unsaved
  recovery().writeCopies();
  EXPECT_FALSE(hasCopy(a));
}

TEST_F(CloseGuardTest, ACopyWrittenOnSigtermIsOfferedAndRestoredByteForByte) {
  openTwoFiles();
  typeAtStart(2, "x", QStringLiteral("中"));
  window->editor().gotoPos(window->editor().length());
  QTest::keyClick(window->component(), Qt::Key_Return);  // a new line: CR LF
  std::string edited = window->text();
  {
    tovaro::TerminationWatcher watcher;
    QObject::connect(&watcher, &tovaro::TerminationWatcher::terminationRequested,
                     [this] { (*window)->endSession(); });
    std::raise(SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return hasCopy(a); }, std::chrono::seconds(5)));
  }
  EXPECT_FALSE(hasCopy(b));
  EXPECT_EQ(readBytes(a), kGbkA) << "nothing is saved silently";
  // After the session ends closing asks nothing.
  auto unexpected = answerNextQuestion("closeQuestion", pressKey(Qt::Key_Escape));
  EXPECT_TRUE((*window)->close());
  window.reset();
  EXPECT_FALSE(unexpected->shown);

  // The next start offers the copy; Enter restores it.
  auto offer = answerNextQuestion("recoveryQuestion", pressKey(Qt::Key_Return));
  window = std::make_unique<Window>(true);
  ASSERT_TRUE(
      waitUntil([&] { return offer->shown && window->strip()->count() == 3; }, std::chrono::seconds(5)));
  EXPECT_TRUE(offer->text.contains(QString::fromStdString(a))) << offer->text.toStdString();
  EXPECT_EQ(window->tabs().path(2), a);
  EXPECT_EQ(window->text(), edited);
  // Restored as an unsaved edit: saving writes it, in the file's encoding, and removes the copy.
  QTest::keyClick(window->component(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(readBytes(a), "x\xD6\xD0" + std::string("\xD6\xF7\xC0\xE0 \xBC\xD7\r\n\r\n"));
  EXPECT_FALSE(hasCopy(a));
}

TEST_F(CloseGuardTest, OfferedCopiesCanBeDiscardedOrKeptForLater) {
  openTwoFiles();
  typeAtStart(2, "x");
  (*window)->endSession();
  window.reset();

  auto later = answerNextQuestion("recoveryQuestion", pressKey(Qt::Key_Escape));
  window = std::make_unique<Window>(true);
  ASSERT_TRUE(waitUntil([&] { return later->shown; }, std::chrono::seconds(5)));
  EXPECT_TRUE(hasCopy(a));
  EXPECT_EQ(window->strip()->count(), 2) << "nothing opened";
  window.reset();

  auto discard = answerNextQuestion("recoveryQuestion", clickButton("discard"));
  window = std::make_unique<Window>(true);
  ASSERT_TRUE(waitUntil([&] { return discard->shown; }, std::chrono::seconds(5)));
  EXPECT_FALSE(hasCopy(a));
  EXPECT_EQ(readBytes(a), kGbkA);
}
