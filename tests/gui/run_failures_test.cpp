// A run that cannot go on says why in one line of the output pane: a shell
// that cannot start (and then the button keeps its run picture and the
// editor stays open), a build folder that cannot be made, a translated file
// that cannot be written. The failures are made with paths that fail for
// root as well.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <functional>
#include <memory>

#include "common/core/texts.h"
#include "gui_test_support.h"
#include "project/build_options_bar.h"
#include "runner/run_pipeline.h"
#include "shell/icons.h"

using namespace testing_support;

namespace {

QImage picture(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

using RunFailuresTest = RunWindowTest;

}  // namespace

TEST_F(RunFailuresTest, EachFailureShowsItsLine) {
  struct Case {
    const char* name;
    std::function<void(TempFolder&)> breakIt;
    QString line;  // the start of the line shown
    bool runs;     // the run has started (and shows the stop picture)
  };
  const Case cases[] = {
      {"shell cannot start",
       [](TempFolder& root) {
         root.write("file", "x");
         tovaro::setRunDirectory(root.file("file/folder"));  // its working folder
       },
       QString::fromUtf8(tovaro::kShellCannotStartText), false},
      {"build folder cannot be made", [](TempFolder& root) { root.write("win", "x"); },
       QStringLiteral("无法创建编译文件夹 "), true},
      {"translated file cannot be written",
       [](TempFolder& root) { fs::create_directories(root.file("win/Hello.java")); },
       QStringLiteral("无法写入翻译后的文件 "), true},
  };
  const std::string source = root.write(
      "Hello.tq", tovaro::utf8ToGbk("主类 Hello\r\n\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n"
                                    "\t\t系统.输出.打印换行(\"你好\");\r\n\t结束 函数\r\n结束 主类\r\n"));
  ASSERT_TRUE(window->open({source}, 3));
  QComboBox* kind = (*window)->buildOptions().kindBox();
  kind->setCurrentIndex(kind->findText(QStringLiteral("中文封装")));
  QPushButton* runButton = (*window)->findChild<QPushButton*>(QStringLiteral("超级按钮EX1"));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder broken;
    c.breakIt(broken);
    if (std::string(c.name) != "shell cannot start") tovaro::setRunDirectory(broken.path());
    QTest::mouseClick(runButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().contains(c.line); }, 10000)) << shown().toStdString();
    // One line, and nothing was sent to the shell.
    EXPECT_EQ(shown().count(QLatin1Char('\n')), 1) << shown().toStdString();
    EXPECT_EQ((*window)->pipeline().isRunning(), c.runs);
    EXPECT_EQ(window->editor().readOnly(), c.runs);
    EXPECT_EQ(picture(runButton->icon()), picture(c.runs ? tovaro::stopIcon() : tovaro::runIcon()));
    if (c.runs) QTest::mouseClick(runButton, Qt::LeftButton);
    EXPECT_FALSE((*window)->pipeline().isRunning());
  }
}
