// NewProjectWindow on the offscreen platform, writing real files.
#include "project/new_project_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "common/core/run_directory.h"
#include "common/core/source_file.h"
#include "common/core/texts.h"
#include "project/core/project_template.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tovaro;

namespace {

// Drives NewProjectWindow as a user would: controls are found by object name, text is typed,
// buttons are clicked, and results are read from the widgets, the projectCreated signal and the
// file on disk. The fixture holds a temporary run directory whose path is the base of the expected
// paths. Each test builds its own windows, so typed text does not carry over between tests.
class NewProjectWindowTest : public ::testing::Test {
 protected:
  template <typename T>
  T* control(QWidget& window, const char* name) {
    // A name with no child of type T gives null, which lets the button check in the first test
    // fail instead of crash.
    return window.findChild<T*>(QString::fromUtf8(name));
  }
  // keyClicks inserts into what a field already holds, so this expects empty fields. An empty
  // argument types nothing and leaves its field empty.
  void fill(NewProjectWindow& window, const char* project, const char* package, const char* cls) {
    QTest::keyClicks(control<QLineEdit>(window, "编辑框_项目名"), project);
    QTest::keyClicks(control<QLineEdit>(window, "编辑框_包名"), package);
    QTest::keyClicks(control<QLineEdit>(window, "编辑框_类名"), cls);
  }

  testing_support::TempRunDirectory runDirectory_;
  // Initialized from runDirectory_, so it has to stay declared after it.
  fs::path root_ = runDirectory_.path();
};

}  // namespace

TEST_F(NewProjectWindowTest, OpensWithItsFieldsAndTheDefaultFolder) {
  NewProjectWindow window;
  EXPECT_EQ(window.size(), QSize(478, 557));
  EXPECT_TRUE(window.isModal());
  EXPECT_TRUE(fs::is_directory(root_ / "临时项目"));
  for (const char* name : {"编辑框_项目名", "编辑框_包名", "编辑框_类名"})
    EXPECT_EQ(control<QLineEdit>(window, name)->text(), QString()) << name;
  EXPECT_EQ(control<QLineEdit>(window, "编辑框_路径")->text(),
            QString::fromStdString(root_.string() + "/临时项目/"));
  QComboBox* kind = control<QComboBox>(window, "组合框EX2");
  ASSERT_EQ(kind->count(), 3);
  EXPECT_EQ(kind->itemText(0), QStringLiteral("原生程序"));
  EXPECT_EQ(kind->itemText(1), QStringLiteral("中文封装"));
  EXPECT_EQ(kind->itemText(2), QStringLiteral("窗口程序"));
  EXPECT_EQ(kind->currentText(), QStringLiteral("原生程序"));
  for (const char* name : {"按钮_打开", "title5", "close", "small"})
    EXPECT_NE(control<QPushButton>(window, name), nullptr) << name;
}

TEST_F(NewProjectWindowTest, CreateWritesTheFileAndCloses) {
  NewProjectWindow window;
  window.show();
  QSignalSpy created(&window, &NewProjectWindow::projectCreated);
  // With a field empty the create button does nothing.
  fill(window, "demo", "app", "");
  QTest::mouseClick(control<QPushButton>(window, "title5"), Qt::LeftButton);
  EXPECT_EQ(created.count(), 0);
  EXPECT_TRUE(window.isVisible());

  // Project and package still hold their text from the refused attempt; calling fill again would
  // turn "demo" into "demodemo".
  QTest::keyClicks(control<QLineEdit>(window, "编辑框_类名"), "Hello");
  control<QComboBox>(window, "组合框EX2")->setCurrentIndex(1);
  QTest::mouseClick(control<QPushButton>(window, "title5"), Qt::LeftButton);
  ASSERT_EQ(created.count(), 1);
  std::string path = created.at(0).at(0).toString().toStdString();
  // The default path ends in a slash and another is joined on, hence the "//" before demo. Strings
  // are compared here, so both slashes count.
  EXPECT_EQ(path, root_.string() + "/临时项目//demo/app/Hello.tq");
  // The template text is UTF-8 and the file is GBK, so the expected text is converted before the
  // bytes are compared.
  EXPECT_EQ(readFileBytes(path), utf8ToGbk(fillTemplate(kKindChineseSource, "Hello")));
  EXPECT_FALSE(window.isVisible());
}

TEST_F(NewProjectWindowTest, BrowseReplacesThePathOnlyWhenAFolderIsChosen) {
  NewProjectWindow window;
  QString answer;
  QString askedTitle;
  // Takes the place of a folder dialog, which would wait for a user. Both variables are captured
  // by reference, so setting answer later changes what the next call returns.
  window.setFolderChooser([&](QWidget*, const QString& title, const QString&) {
    askedTitle = title;
    return answer;
  });
  QLineEdit* path = control<QLineEdit>(window, "编辑框_路径");
  QString before = path->text();
  QTest::mouseClick(control<QPushButton>(window, "按钮_打开"), Qt::LeftButton);
  EXPECT_EQ(askedTitle, QStringLiteral("创建工程"));
  // answer is still empty at this point, which counts as no folder chosen.
  EXPECT_EQ(path->text(), before);
  answer = QString::fromStdString(root_.string());
  window.browseProjectPath();
  EXPECT_EQ(path->text(), answer);
}

// 创建 with fields left empty says which, and the keys go to the first of
// them; nothing is made until all are filled.
TEST_F(NewProjectWindowTest, CreateSaysWhichFieldsAreMissing) {
  struct Case {
    const char* project;
    const char* package;
    const char* cls;
    const char* said;
    const char* focused;
  };
  const Case cases[] = {
      {"", "", "", "请填写：项目名称、包名、类名", "编辑框_项目名"},
      {"demo", "", "Hello", "请填写：包名", "编辑框_包名"},
      {"demo", "app", "", "请填写：类名", "编辑框_类名"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    // A fresh window for each case, because fill would add to the previous case's text.
    NewProjectWindow window;
    window.show();
    // focusWidget() is null while no window of the program is active, so the focus check below
    // needs this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy created(&window, &NewProjectWindow::projectCreated);
    fill(window, c.project, c.package, c.cls);
    QTest::mouseClick(control<QPushButton>(window, "title5"), Qt::LeftButton);
    EXPECT_EQ(created.count(), 0);
    EXPECT_EQ(control<QLabel>(window, "缺项提示")->text(), QString::fromUtf8(c.said));
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(window, c.focused));
  }
  // The path too; once all are filled the note goes and the project is made.
  NewProjectWindow window;
  window.show();
  QSignalSpy created(&window, &NewProjectWindow::projectCreated);
  fill(window, "demo", "app", "Hello");
  // The path starts out filled with the default folder, so it is emptied to become the one missing
  // field.
  control<QLineEdit>(window, "编辑框_路径")->clear();
  QTest::mouseClick(control<QPushButton>(window, "title5"), Qt::LeftButton);
  EXPECT_EQ(control<QLabel>(window, "缺项提示")->text(), QStringLiteral("请填写：路径"));
  QTest::keyClicks(control<QLineEdit>(window, "编辑框_路径"), QString::fromStdString(root_.string()));
  EXPECT_TRUE(control<QLabel>(window, "缺项提示")->text().isEmpty()) << "typing into a field clears the note";
  QTest::mouseClick(control<QPushButton>(window, "title5"), Qt::LeftButton);
  EXPECT_EQ(created.count(), 1);
  // 包名 says what it is.
  EXPECT_TRUE(control<QLineEdit>(window, "编辑框_包名")->toolTip().contains(QStringLiteral("文件夹")));
}
