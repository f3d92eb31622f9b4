// A window program (JavaFX) made from the new-project template and run
// through the real main window. The IDE stays on the offscreen platform; the
// program's window opens on a private Xvfb display.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <memory>

#include "common/core/texts.h"
#include "editor/marker_numbers.h"
#include "event_wait.h"
#include "gui_test_support.h"
#include "project/build_options_bar.h"
#include "question_answer.h"
#include "runner/core/command_lines.h"
#include "runner/core/javafx_modules.h"
#include "runner/debug_pane.h"
#include "runner/run_pipeline.h"
#include "shell/debug_controller.h"
#include "shell/toolbar.h"
#include "support/x_display.h"

using namespace testing_support;
using Sci = QsciScintillaBase;

namespace {

constexpr int kLongWaitMs = 90000;  // compiling and starting JavaFX under the sanitizers

bool hasTitle(const XDisplay& display, const std::string& title) {
  auto titles = display.topLevelTitles();
  return std::find(titles.begin(), titles.end(), title) != titles.end();
}

// A fresh window on the build's data, with the program's runs in a
// temporary folder, and a private X display for the program's window.
class WindowProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tovaro::findJavaFxModules(TOVARO_RUN_DIR)) << "JavaFX is missing: run scripts/setup.sh";
    ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started: run scripts/setup.sh";
    tovaro::setRunDirectory(root.path());
  }

  // A new 窗口程序 project from toolbar item 4, its kind chosen, with a line
  // at the start of `start` (line 18) that prints 窗口已开始, saved.
  void createWindowProject() {
    createProjectFromToolbar(*w, QStringLiteral("界面"), QStringLiteral("app"), QStringLiteral("窗口演示"),
                             QStringLiteral("窗口程序"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.strip()->count() == 3; }, 2000));
    QComboBox* kindBox = w->buildOptions().kindBox();
    kindBox->setCurrentIndex(kindBox->findText(QStringLiteral("窗口程序")));

    w.editor().send(Sci::SCI_GOTOLINE, 17);
    QTest::keyClick(w.component(), Qt::Key_Home);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("System.out.println(\"窗口已开始\");"));
    QApplication::sendEvent(w.component(), &commit);
    QTest::keyClick(w.component(), Qt::Key_Return);
    QTest::keyClick(w.component(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return readBytes(w.tabs().path(2)).find(tovaro::utf8ToGbk("窗口已开始")) != std::string::npos;
        },
        2000));
  }

  std::string shown() {
    w->outputPane()->flushOutput();
    return w.output().toStdString();
  }
  QPushButton* runButton() { return w->findChild<QPushButton*>(QStringLiteral("超级按钮EX1")); }

  XDisplay display;
  TempFolder root;
  BuildRunDirectory data;
  Window w;
};

}  // namespace

TEST_F(WindowProgramTest, TemplateRunsShowsItsWindowAndEndsWithIt) {
  createWindowProject();
  if (HasFatalFailure()) return;
  QTest::mouseClick(runButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown().find("窗口已开始\n") != std::string::npos; }, kLongWaitMs))
      << shown();
  // The echoes became progress texts, as for the other kinds.
  EXPECT_TRUE(shown().starts_with(std::string(tovaro::kCompilingText) + "\n" + tovaro::kChangingFolderText +
                                  "\n" + tovaro::kRunningText + "\n"))
      << shown();
  EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("超级按钮EX4"))->text(), QStringLiteral("0"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return hasTitle(display, "Test"); }, kLongWaitMs));

  // Closing the program's window ends the program; the run stays until stopped.
  int group = w->pipeline().runner().processGroup();
  // A close sent while the window is still being set up can go unheard, so
  // it is sent again each second, as a user clicks again.
  auto lastClose = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  EXPECT_TRUE(waitUntil([&] {
    if (w->pipeline().runner().shellHasExited()) return true;
    if (std::chrono::steady_clock::now() - lastClose >= std::chrono::seconds(1)) {
      EXPECT_TRUE(display.closeTopLevel("Test") || w->pipeline().runner().shellHasExited());
      lastClose = std::chrono::steady_clock::now();
    }
    return false;
  }));
  EXPECT_FALSE(hasTitle(display, "Test"));
  EXPECT_TRUE(w->pipeline().isRunning());
  QTest::mouseClick(runButton(), Qt::LeftButton);
  EXPECT_TRUE(groupEnds(group));
  EXPECT_FALSE(w->pipeline().isRunning());
  EXPECT_EQ(shown(), "");

  // A second run is stopped with its window open: no java process is left.
  QTest::mouseClick(runButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return hasTitle(display, "Test"); }, kLongWaitMs)) << shown();
  group = w->pipeline().runner().processGroup();
  QTest::mouseClick(runButton(), Qt::LeftButton);
  EXPECT_TRUE(groupEnds(group));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !hasTitle(display, "Test"); }, 5000));
}

// The debugger with the module options of a window program: a breakpoint in
// `start` pauses there, with `this` among the variables; continuing opens the
// program's window, and stop ends it.
TEST_F(WindowProgramTest, DebugRunPausesInStartAndContinuesToTheWindow) {
  createWindowProject();
  if (HasFatalFailure()) return;
  auto pausedLine = [&] {
    return static_cast<int>(w.editor().send(Sci::SCI_MARKERNEXT, 0, 1 << tovaro::kDebugLineMarker)) + 1;
  };
  w.editor().gotoLine(17);
  QTest::keyClick(w.component(), Qt::Key_F9);
  QTest::keyClick(w.component(), Qt::Key_F5, Qt::ControlModifier);
  ASSERT_TRUE(w->pipeline().isDebugRun());
  tovaro::DebugPane* pane = w->debugger().pane();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pausedLine() == 18 && pane->isEnabled(); }, kLongWaitMs))
      << shown();
  QTreeWidget* variables = pane->variables();
  ASSERT_TRUE(QTest::qWaitFor([&] { return variables->topLevelItemCount() > 0; }, kLongWaitMs));
  bool hasThis = false;
  for (int i = 0; i < variables->topLevelItemCount(); ++i)
    hasThis = hasThis || variables->topLevelItem(i)->text(0) == QStringLiteral("this");
  EXPECT_TRUE(hasThis);
  EXPECT_FALSE(hasTitle(display, "Test"));  // paused before the window shows

  QTest::keyClick(w.component(), Qt::Key_F8);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown().find("窗口已开始\n") != std::string::npos; }, kLongWaitMs))
      << shown();
  ASSERT_TRUE(QTest::qWaitFor([&] { return hasTitle(display, "Test"); }, kLongWaitMs)) << shown();

  int group = w->pipeline().runner().processGroup();
  QTest::mouseClick(runButton(), Qt::LeftButton);
  EXPECT_TRUE(groupEnds(group));
  EXPECT_FALSE(w->pipeline().isRunning());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !hasTitle(display, "Test"); }, 5000));
}
