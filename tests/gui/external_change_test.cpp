// A file changed by another program: its tab reloads silently without
// unsaved edits, asks with them, and our own saves change nothing.
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "project/external_change_watcher.h"
#include "question_answer.h"

using namespace testing_support;

namespace {

class ExternalChangeTest : public ::testing::Test {
 public:
  // Another program replaces the file the way editors do: a new file renamed over it.
  void replaceFile(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".new";
    std::ofstream(temp, std::ios::binary) << bytes;
    fs::rename(temp, path);
  }
  bool textBecomes(const std::string& text) {
    return QTest::qWaitFor([&] { return window.text() == text; }, 3000);
  }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
};

}  // namespace

TEST_F(ExternalChangeTest, ATabWithoutUnsavedEditsReloadsSilently) {
  std::string path = folder.write("a.tq", "old\r\n");
  std::string other = folder.write("b.tq", "b\r\n");
  ASSERT_TRUE(window.open({path, other}, 4));
  window.tabs().selectTab(2);
  replaceFile(path, "new \xD6\xD0\r\n");  // "中" in GBK
  EXPECT_TRUE(textBecomes("new 中\r\n")) << window.text();
  // Overwritten in place, while another tab is current: reloaded when shown.
  window.tabs().selectTab(3);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "third\r\n";
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->externalChanges().changeWaiting(path); }, 3000));
  window.tabs().selectTab(2);
  EXPECT_TRUE(textBecomes("third\r\n")) << window.text();
  // The reloaded text is the saved state: nothing unsaved, saving keeps the bytes.
  QTest::keyClick(window.component(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(readBytes(path), "third\r\n");
}

TEST_F(ExternalChangeTest, UnsavedEditsAskBeforeAReload) {
  std::string path = folder.write("a.tq", "old\r\n");
  ASSERT_TRUE(window.open({path}, 3));
  window.editor().gotoPos(0);
  QTest::keyClicks(window.component(), "x");

  auto keep = answerNextQuestion("reloadQuestion", pressKey(Qt::Key_Escape));
  replaceFile(path, "new\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return keep->shown; }, 3000));
  EXPECT_TRUE(keep->text.contains("a.tq"));
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 3000));
  EXPECT_EQ(window.text(), "xold\r\n");

  ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
  auto reload = answerNextQuestion("reloadQuestion", clickButton("reload"));
  replaceFile(path, "newer\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return reload->shown; }, 3000));
  EXPECT_TRUE(textBecomes("newer\r\n")) << window.text();
}

TEST_F(ExternalChangeTest, OurOwnSavesAskNothing) {
  std::string path = folder.write("a.tq", "old\r\n");
  ASSERT_TRUE(window.open({path}, 3));
  auto seen = answerNextQuestion("reloadQuestion", pressKey(Qt::Key_Escape));
  for (const char* typed : {"x", "y"}) {
    window.editor().gotoPos(0);
    QTest::keyClicks(window.component(), typed);
    int checked = window->externalChanges().changesChecked();
    QTest::keyClick(window.component(), Qt::Key_S, Qt::ControlModifier);
    // The watcher sees our own save and checks it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->externalChanges().changesChecked() > checked; }, 3000));
  }
  EXPECT_FALSE(seen->shown);
  EXPECT_EQ(window.text(), "yxold\r\n");
  EXPECT_EQ(readBytes(path), "yxold\r\n");
}
