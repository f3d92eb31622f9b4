// The project-kind box follows the current file through the real window: a
// .tq file chooses 中文封装, a .java file 原生程序, a kind the user chose for
// a tab stays that tab's, and a new project's kind is chosen for its file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "gui_test_support.h"
#include "project/build_options_bar.h"
#include "project/core/project_template.h"
#include "shell/toolbar.h"

using namespace testing_support;

namespace {

class TabKindsTest : public ::testing::Test {
 protected:
  QString kind() { return window->buildOptions().kindBox()->currentText(); }
  void chooseKind(const char* kind) {
    QComboBox* box = window->buildOptions().kindBox();
    box->setCurrentIndex(box->findText(QString::fromUtf8(kind)));
  }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
};

}  // namespace

TEST_F(TabKindsTest, TheBoxFollowsTheCurrentFileUnlessAKindWasChosenForIt) {
  EXPECT_EQ(kind(), QString::fromUtf8(tovaro::kKindPlainJava)) << "at start, with the notice tab";
  std::string tq = folder.write("求和.tq", "主类 求和\r\n结束 主类\r\n");
  std::string java = folder.write("B.java", "class B {}\r\n");
  ASSERT_TRUE(window.open({tq}, 3));
  ASSERT_TRUE(window.open({java}, 4));
  chooseKind(tovaro::kKindWindowProgram);  // for B.java

  struct Step {
    int tab;
    const char* kind;
  };
  for (const Step& s : {Step{2, tovaro::kKindChineseSource}, Step{3, tovaro::kKindWindowProgram},
                        Step{tovaro::kNoticeTab, tovaro::kKindWindowProgram},  // the notice tab keeps the box
                        Step{2, tovaro::kKindChineseSource}}) {
    window.tabs().selectTab(s.tab);
    EXPECT_EQ(kind(), QString::fromUtf8(s.kind)) << "tab " << s.tab;
  }

  // The choice belongs to the tab: closed and opened again, the file's own kind.
  window->closeTab(3);
  ASSERT_TRUE(window.open({java}, 4));
  EXPECT_EQ(kind(), QString::fromUtf8(tovaro::kKindPlainJava));
}

TEST_F(TabKindsTest, ANewProjectsKindIsChosenForItsFile) {
  tovaro::setRunDirectory(folder.path());
  createProjectFromToolbar(*window, QStringLiteral("界面"), QStringLiteral("app"), QStringLiteral("Win"),
                           QString::fromUtf8(tovaro::kKindWindowProgram));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.strip()->count() == 3; }, 2000));
  EXPECT_EQ(window.tabs().title(2), QStringLiteral("Win.java"));
  EXPECT_EQ(kind(), QString::fromUtf8(tovaro::kKindWindowProgram));

  ASSERT_TRUE(window.open({folder.write("C.java", "class C {}\r\n")}, 4));
  EXPECT_EQ(kind(), QString::fromUtf8(tovaro::kKindPlainJava));
  window.tabs().selectTab(2);
  EXPECT_EQ(kind(), QString::fromUtf8(tovaro::kKindWindowProgram));
}
