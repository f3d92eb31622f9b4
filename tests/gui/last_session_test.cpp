// Reopen last session through the real window: the files open when the
// window closed come back at the next start, in their order, with their
// caret lines and the same current file; a file deleted since is left out.
#include "project/last_session.h"

#include <gtest/gtest.h>

#include "common/user_settings.h"
#include "gui_test_support.h"

using namespace testing_support;

namespace {

class LastSessionTest : public ::testing::Test {
 protected:
  LastSessionTest() { tovaro::setSettingValue(tovaro::setting_keys::kReopenLastSession, QStringList()); }

  std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "// line " + std::to_string(i) + "\r\n";
    return text;
  }

  BuildRunDirectory runDirectory;
  TempFolder folder;
};

}  // namespace

TEST_F(LastSessionTest, TheFilesOpenAtCloseReopenWithTheirCaretLines) {
  const std::string a = folder.write("A.java", lines(30));
  const std::string gone = folder.write("C.java", lines(5));
  const std::string b = folder.write("求和.tq", lines(40));
  {
    Window window;
    ASSERT_TRUE(window.open({a, gone, b}, 5));
    window.editor().gotoLine(25);               // in 求和.tq
    window.component()->viewport()->repaint();  // the caret as the user saw it
    window.tabs().selectTab(2);
    window.editor().gotoLine(17);  // A.java stays current
    window->close();
  }
  std::vector<tovaro::SessionFile> kept;
  for (const QString& entry : tovaro::settingValue(tovaro::setting_keys::kReopenLastSession).toStringList())
    for (const tovaro::SessionFile& file : tovaro::decodeSessionFiles({entry.toStdString()}))
      if (file.path != gone) kept.push_back(file);
  EXPECT_EQ(kept, (std::vector<tovaro::SessionFile>{{a, 17, true}, {b, 25, false}}));
  std::filesystem::remove(gone);

  Window window;
  EXPECT_EQ(window.strip()->count(), 2) << "a window opens the last session only when asked";
  window->reopenLastSession();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.strip()->count() == 4; }, 2000));
  EXPECT_EQ(window.tabs().path(2), a);
  EXPECT_EQ(window.tabs().path(3), b);
  EXPECT_EQ(window.tabs().currentTab(), 2) << "the file current at close";
  EXPECT_EQ(window.editor().currentLine(), 17);
}

TEST_F(LastSessionTest, NothingRememberedOpensNothing) {
  for (QStringList stored : {QStringList(), QStringList({"garbage", "3:relative.java"})}) {
    tovaro::setSettingValue(tovaro::setting_keys::kReopenLastSession, stored);
    Window window;
    window->reopenLastSession();
    window.settle();
    EXPECT_EQ(window.strip()->count(), 2);
    EXPECT_EQ(window.tabs().currentTab(), tovaro::kNoticeTab);
  }
}
