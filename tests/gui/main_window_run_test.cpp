// Compile and run through the real main window: the run button, F5, the
// output pane, the editor lock, the error count, the line marker and the
// unsaved-change marker, with the real shell and the real JDK.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <memory>

#include "common/core/texts.h"
#include "event_wait.h"
#include "gui_test_support.h"
#include "project/build_options_bar.h"
#include "project/line_marker.h"
#include "question_answer.h"
#include "runner/core/command_lines.h"
#include "runner/run_pipeline.h"
#include "shell/icons.h"
#include "shell/toolbar.h"
#include "support/qstring_print.h"

using namespace testing_support;
using tovaro::MainWindow;
using Sci = QsciScintillaBase;

namespace {

constexpr int kLongWaitMs = 60000;  // compiling under the sanitizers on a busy machine

// Text as an input method commits it (Chinese has no key codes).
void typeText(QWidget* widget, const QString& text) {
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(widget, &commit);
}

QImage picture(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

// A dialect program of the new-project template's shape; `body` are the
// lines of main (from line 4 on).
std::string chineseSource(const std::string& className, const std::vector<std::string>& body) {
  std::string text = "主类 " + className + "\r\n\t\r\n\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n";
  for (const auto& line : body) text += "\t\t" + line + "\r\n";
  return text + "\t结束 函数\t\r\n\t\r\n结束 主类\t";
}

class MainWindowRunTest : public ::testing::Test {
 protected:
  // The window reads its data from the build; runs build into a temporary
  // folder (win/ and 临时项目/ go there).
  MainWindowRunTest() : window(std::make_unique<Window>()) { tovaro::setRunDirectory(root.path()); }

  Window& w() { return *window; }
  template <typename T>
  T* control(const char* name) {
    return w()->findChild<T*>(QString::fromUtf8(name));
  }
  QPushButton* runButton() { return control<QPushButton>("超级按钮EX1"); }
  void clickRun() { QTest::mouseClick(runButton(), Qt::LeftButton); }
  void chooseKind(const char* kind) {
    QComboBox* box = w()->buildOptions().kindBox();
    box->setCurrentIndex(box->findText(QString::fromUtf8(kind)));
    ASSERT_EQ(w()->buildOptions().projectKind(), kind);
  }
  QString shown() {
    w()->outputPane()->flushOutput();
    return w().output();
  }
  bool waitForShown(const QString& text) {
    return QTest::qWaitFor([&] { return shown().contains(text); }, kLongWaitMs);
  }
  int caretLine() {
    const tovaro::ScintillaEditor& editor = w().editor();
    return static_cast<int>(editor.send(Sci::SCI_LINEFROMPOSITION, editor.send(Sci::SCI_GETCURRENTPOS)));
  }
  void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(w().component(), key, modifiers);
  }

  TempFolder root;
  BuildRunDirectory runDirectory;
  std::unique_ptr<Window> window;
};

}  // namespace

// A user's first program: a new "中文封装" project from toolbar item 4, a line
// typed and saved, run with the button, stopped with the button.
TEST_F(MainWindowRunTest, NewChineseProjectRunsFromTheButtonAndStopCleansUp) {
  createProjectFromToolbar(*w(), QStringLiteral("演示"), QStringLiteral("pkg"), QStringLiteral("Hello"),
                           QStringLiteral("中文封装"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w().strip()->count() == 3; }, 2000));
  const std::string source = w().tabs().path(2);
  EXPECT_EQ(fs::path(source).lexically_normal(), root.file("临时项目/演示/pkg/Hello.tq"));
  chooseKind("中文封装");

  // The change marker: red with "*" after typing, black after Ctrl+S.
  QPushButton* className = control<QPushButton>("类名");
  auto captionColour = [&] { return className->palette().color(QPalette::ButtonText); };
  w().editor().send(Sci::SCI_GOTOLINE, 3);
  type(Qt::Key_End);
  typeText(w().component(), QStringLiteral("系统.输出.打印换行(\"你好，世界\");"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return className->text() == QStringLiteral("Hello.tq*"); }, 2000));
  EXPECT_EQ(captionColour(), QColor(255, 0, 0));
  type(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return className->text() == QStringLiteral("Hello.tq"); }, 2000));
  EXPECT_EQ(captionColour(), QColor(0, 0, 0));

  EXPECT_EQ(picture(runButton()->icon()), picture(tovaro::runIcon()));
  clickRun();
  EXPECT_EQ(picture(runButton()->icon()), picture(tovaro::stopIcon()));
  EXPECT_TRUE(w().editor().readOnly());
  ASSERT_TRUE(waitForShown(QStringLiteral("你好，世界\n"))) << shown().toStdString();
  // The program may have ended already, adding its end line after these.
  EXPECT_TRUE(shown().startsWith(QString::fromStdString(std::string(tovaro::kCompilingText) + "\n" +
                                                        tovaro::kChangingFolderText + "\n" +
                                                        tovaro::kRunningText + "\n你好，世界\n")))
      << shown().toStdString();
  EXPECT_EQ(control<QPushButton>("超级按钮EX4")->text(), QStringLiteral("0"));
  EXPECT_TRUE(fs::exists(root.file("win/Hello.java")));
  EXPECT_TRUE(fs::exists(root.file("win/Hello.class")));

  // The lock covers every tab shown during the run, a file opened meanwhile
  // included (its text is loaded all the same).
  ASSERT_TRUE(w().open({root.write("other.tq", "x")}, 4));
  EXPECT_EQ(w().text(), "x");
  EXPECT_TRUE(w().editor().readOnly());
  type(Qt::Key_Y);
  EXPECT_EQ(w().text(), "x");
  w().tabs().selectTab(2);
  EXPECT_TRUE(w().editor().readOnly());

  int group = w()->pipeline().runner().processGroup();
  clickRun();
  EXPECT_EQ(shown(), QString());
  EXPECT_FALSE(w().editor().readOnly());
  EXPECT_EQ(picture(runButton()->icon()), picture(tovaro::runIcon()));
  EXPECT_FALSE(fs::exists(root.file("win/Hello.java")));
  EXPECT_FALSE(fs::exists(root.file("win/Hello.class")));
  EXPECT_TRUE(groupEnds(group));
  // Every tab has its own flag back: the other file is editable, the notice
  // tab read-only as before the run.
  w().tabs().selectTab(3);
  EXPECT_FALSE(w().editor().readOnly());
  w().tabs().selectTab(1);
  EXPECT_TRUE(w().editor().readOnly());
}

// An unsaved edit with run/saveFirst off and a compile error: the first line
// says the file on disk runs, 超级按钮EX4 counts the errors and the caret and
// marker 0 go to the error's source line.
TEST_F(MainWindowRunTest, UnsavedEditIsSaidAndCompileErrorsAreCountedAndMarked) {
  ScopedSetting runsUnsaved(tovaro::setting_keys::kRunSavesFirst, false);
  std::string path =
      root.write("Bad.tq", tovaro::utf8ToGbk(chineseSource(
                               "Bad", {"整数型 数 = \"文本\";", "系统.输出.打印换行(数);", "未知方法();"})));
  ASSERT_TRUE(w().open({path}, 3));
  chooseKind("中文封装");
  w().editor().send(Sci::SCI_DOCUMENTEND);
  type(Qt::Key_Space);

  clickRun();
  ASSERT_TRUE(waitForShown(QStringLiteral("2 个错误"))) << shown().toStdString();
  const QString first = shown().section(QLatin1Char('\n'), 0, 0);
  EXPECT_EQ(first, QString::fromUtf8(tovaro::kUnsavedNotice));
  EXPECT_FALSE(first.contains(QStringLiteral("错误:")));
  EXPECT_FALSE(first.contains(QStringLiteral("java:")));

  ASSERT_TRUE(
      QTest::qWaitFor([&] { return control<QPushButton>("超级按钮EX4")->text() == "2"; }, kLongWaitMs));
  EXPECT_EQ(caretLine(), 3) << "line 4 of the source";
  EXPECT_TRUE(w().editor().markerGet(3) & 1);
  EXPECT_EQ(w()->lineMarker().lastMarkedLine(), 3);
}

// A full-width semicolon that reached the file: javac's message is followed
// by a line that names the ASCII character; count and line stay javac's.
TEST_F(MainWindowRunTest, AFullWidthMarkInTheFileGetsAHintAfterJavacsMessage) {
  std::string path = root.write("Mark.tq", tovaro::utf8ToGbk(chineseSource("Mark", {"整数型 数 = 1；"})));
  ASSERT_TRUE(w().open({path}, 3));
  chooseKind("中文封装");
  clickRun();
  ASSERT_TRUE(waitForShown(QStringLiteral("1 个错误"))) << shown().toStdString();
  QStringList lines = shown().split(QLatin1Char('\n'));
  qsizetype message = 0;
  while (message < lines.size() && !lines[message].contains(QStringLiteral("非法字符: '\\uff1b'"))) ++message;
  ASSERT_LT(message, lines.size()) << shown().toStdString();
  EXPECT_EQ(lines.value(message + 1),
            QStringLiteral("提示：'；' 是中文（全角）标点，代码里请改用英文的 ';'。"));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return control<QPushButton>("超级按钮EX4")->text() == "1"; }, kLongWaitMs));
  EXPECT_EQ(caretLine(), 3) << "line 4 of the source";
}

// F5 starts a run; a line typed into the output pane reaches the program.
TEST_F(MainWindowRunTest, F5RunsAndTheTypedLineReachesTheProgram) {
  std::string path = root.write("Ask.java",
                                "public class Ask { public static void main(String[] a) {\n"
                                "  java.util.Scanner in = new java.util.Scanner(System.in);\n"
                                "  System.out.println(\"name?\");\n"
                                "  System.out.println(\"got=\" + in.nextLine()); } }\n");
  ASSERT_TRUE(w().open({path}, 3));
  ASSERT_EQ(w()->buildOptions().projectKind(), tovaro::kKindPlainJava);
  type(Qt::Key_F5);
  EXPECT_TRUE(w()->pipeline().isRunning());
  ASSERT_TRUE(waitForShown(QStringLiteral("name?\n"))) << shown().toStdString();

  tovaro::OutputPane* pane = w()->outputPane();
  QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  typeText(pane, QStringLiteral("张三 li"));
  QTest::keyClick(pane, Qt::Key_Return);
  ASSERT_TRUE(waitForShown(QStringLiteral("got=张三 li\n"))) << shown().toStdString();
}

// Closing the program while a program loops endlessly leaves nothing running.
TEST_F(MainWindowRunTest, DestroyingTheWindowEndsAnEndlessProgram) {
  std::string path = root.write("Loop.java",
                                "public class Loop { public static void main(String[] a) {\n"
                                "  System.out.println(\"start\"); while (true) {} } }\n");
  ASSERT_TRUE(w().open({path}, 3));
  clickRun();
  ASSERT_TRUE(waitForShown(QStringLiteral("start\n"))) << shown().toStdString();
  int group = w()->pipeline().runner().processGroup();
  ASSERT_GT(group, 0);
  EXPECT_FALSE(groupIsGone(group));
  window.reset();
  EXPECT_TRUE(groupEnds(group));
}
