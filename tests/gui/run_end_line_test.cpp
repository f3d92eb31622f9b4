// The end of a run's program is shown with its exit code, its running time
// and how to edit again; the ended program is reaped at once while the run
// stays; a run saves the current file first; a dialect file compiled as
// plain Java gets a hint to choose 中文封装 (a Java file translated as a
// dialect file one to choose 原生程序). Real shell, real JDK.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <chrono>
#include <memory>

#include "gui_test_support.h"
#include "project/build_options_bar.h"
#include "runner/core/command_lines.h"
#include "runner/run_pipeline.h"
#include "shell/icons.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

constexpr int kLongWaitMs = 60000;  // compiling under the sanitizers on a busy machine

class RunEndLineTest : public RunWindowTest {
 public:
  bool waitForShown(const QString& text) {
    return QTest::qWaitFor([&] { return shown().contains(text); }, kLongWaitMs);
  }
  void clickRun() { QTest::mouseClick((*window)->findChild<QPushButton*>("超级按钮EX1"), Qt::LeftButton); }
  std::string javaProgram(const std::string& name, const std::string& body) {
    return root.write(
        name + ".java",
        "class " + name + " { public static void main(String[] a) throws Exception { " + body + " } }\n");
  }
  QString lastLine() {
    QStringList lines = shown().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
  }
  const QString hint = QString::fromUtf8(tovaro::kReturnToEditHint);
};

}  // namespace

TEST_F(RunEndLineTest, TheEndedLineShowsTheExitCode) {
  for (int code : {0, 3}) {
    SCOPED_TRACE(code);
    std::string name = "Exit" + std::to_string(code);
    std::string path = root.write(name + ".java", "class " + name +
                                                      " { public static void main(String[] a) {"
                                                      " System.out.println(\"hi\"); System.exit(" +
                                                      std::to_string(code) + "); } }\n");
    ASSERT_TRUE(window->open({path}, window->strip()->count() + 1));
    clickRun();
    QString ended = QStringLiteral("—— 程序已结束，退出代码 %1，用时 ").arg(code);
    ASSERT_TRUE(waitForShown(ended)) << shown().toStdString();
    // After the program's output, once, with the time in seconds.
    QStringList lines = shown().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter(ended).size(), 1);
    EXPECT_EQ(lines.last(), lines.filter(ended).front());
    EXPECT_TRUE(lines.last().contains(
        QRegularExpression(QStringLiteral("用时 \\d+\\.\\d\\d 秒，按 F5 或停止按钮返回编辑 ——$"))));
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("hi"));
    EXPECT_TRUE((*window)->pipeline().isRunning()) << "the run stays until it is stopped";
    clickRun();
  }
}

TEST_F(RunEndLineTest, ADialectFileRunAsPlainJavaGetsAHint) {
  std::string path = root.write("Hello.tq", "主类 Hello\r\n结束 主类\r\n");
  ASSERT_TRUE(window->open({path}, 3));
  // The box chose 中文封装 for the .tq file; the user chooses 原生程序.
  QComboBox* kind = (*window)->buildOptions().kindBox();
  kind->setCurrentIndex(kind->findText(QStringLiteral("原生程序")));
  ASSERT_EQ((*window)->buildOptions().projectKind(), "原生程序");
  clickRun();
  ASSERT_TRUE(waitForShown(QString::fromUtf8(tovaro::kChooseChineseKindHint))) << shown().toStdString();
  QStringList lines = shown().split(QLatin1Char('\n'));
  qsizetype hint = lines.indexOf(QString::fromUtf8(tovaro::kChooseChineseKindHint));
  // After the compiler's message, before the next command's progress text.
  qsizetype message = lines.indexOf(QRegularExpression(QStringLiteral(".*Hello\\.tq.*")));
  ASSERT_GE(message, 0) << shown().toStdString();
  EXPECT_GT(hint, message);
  ASSERT_LT(hint + 1, lines.size());
  EXPECT_EQ(lines[hint + 1], QString::fromUtf8(tovaro::kChangingFolderText));
  EXPECT_EQ(shown().count(QString::fromUtf8(tovaro::kChooseChineseKindHint)), 1);
  clickRun();

  // A Java file under the same kind gets none.
  std::string java = root.write("Plain.java", "class Plain { public static void main(String[] a) {} }\n");
  ASSERT_TRUE(window->open({java}, 4));
  clickRun();
  ASSERT_TRUE(waitForShown(QStringLiteral("退出代码 0"))) << shown().toStdString();
  EXPECT_FALSE(shown().contains(QString::fromUtf8(tovaro::kChooseChineseKindHint)));
  clickRun();
}

// The ended program is reaped as it ends, not when the run is stopped; the
// run itself stays until stop. Typing into the locked editor then says once
// how to edit again.
TEST_F(RunEndLineTest, TheEndedProgramIsReapedAndTypingSaysHowToEditAgain) {
  std::string path = javaProgram("Ask", "System.out.println(\"name?\"); System.in.read();");
  ASSERT_TRUE(window->open({path}, 3));
  clickRun();
  ASSERT_TRUE(waitForShown(QStringLiteral("name?\n"))) << shown().toStdString();
  int group = (*window)->pipeline().runner().processGroup();
  ASSERT_GT(group, 0);
  // While the program runs, typing is only ignored.
  QTest::keyClick(window->component(), Qt::Key_X);
  QTest::keyClicks((*window)->outputPane(), "Li");
  QTest::keyClick((*window)->outputPane(), Qt::Key_Return);
  ASSERT_TRUE(waitForShown(QStringLiteral("—— 程序已结束"))) << shown().toStdString();
  EXPECT_FALSE(shown().contains(QLatin1Char('\n') + hint + QLatin1Char('\n')));
  EXPECT_TRUE(lastLine().endsWith(QStringLiteral("，") + hint + QStringLiteral(" ——")))
      << lastLine().toStdString();

  EXPECT_TRUE(waitUntil([&] { return groupIsGone(group); }, std::chrono::seconds(10)))
      << "the ended program is left unreaped";
  EXPECT_TRUE((*window)->pipeline().isRunning());
  EXPECT_TRUE(window->editor().readOnly());

  for (Qt::Key key : {Qt::Key_X, Qt::Key_Y, Qt::Key_Backspace}) QTest::keyClick(window->component(), key);
  EXPECT_EQ(lastLine(), hint);
  EXPECT_EQ(shown().count(hint), 2) << "in the end line and once after it";
  EXPECT_EQ(window->text(), readBytes(path));
  clickRun();
  EXPECT_FALSE(window->editor().readOnly());
}

// The time shown counts from the program's start: the compile before it is
// not in it. The program's start is where the pane shows its progress text;
// the time can be no longer than from there to the end line.
TEST_F(RunEndLineTest, TheTimeShownLeavesTheCompileOut) {
  std::string path = javaProgram("Quick", "System.out.println(\"hi\");");
  ASSERT_TRUE(window->open({path}, 3));
  clickRun();
  ASSERT_TRUE(waitForShown(QString::fromUtf8(tovaro::kRunningText))) << shown().toStdString();
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(waitForShown(QStringLiteral("—— 程序已结束"))) << shown().toStdString();
  double seen = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  QRegularExpressionMatch time =
      QRegularExpression(QStringLiteral("用时 (\\d+\\.\\d\\d) 秒")).match(lastLine());
  ASSERT_TRUE(time.hasMatch()) << lastLine().toStdString();
  // 0.25 s covers rounding and the moment between the pipeline's and this
  // test's seeing the progress text; a compile takes longer than that.
  EXPECT_LE(time.captured(1).toDouble(), seen + 0.25);
  clickRun();
}

// F5 with unsaved edits saves the file, then runs it; a save that fails
// starts nothing; with run/saveFirst off the file on disk runs, as it is.
TEST_F(RunEndLineTest, RunSavesTheCurrentFileFirst) {
  struct Case {
    const char* name;
    bool savesFirst;
    bool writable;
    const char* printed;  // nullptr: no run starts
    bool notice;
  };
  const Case cases[] = {
      {"saves", true, true, "new", false},
      {"save fails", true, false, nullptr, false},
      {"setting off", false, true, "old", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedSetting setting(tovaro::setting_keys::kRunSavesFirst, c.savesFirst);
    std::string name = std::string("Say") + (c.writable ? "" : "Gone") + (c.savesFirst ? "" : "Off");
    std::string folder = root.file(name);
    std::string path = root.write(
        name + "/" + name + ".java",
        "class " + name + " { public static void main(String[] a) { System.out.println(\"old\"); } }\n");
    const std::string onDisk = readBytes(path);
    ASSERT_TRUE(window->open({path}, window->strip()->count() + 1));
    const tovaro::ScintillaEditor& ed = window->editor();
    tovaro::sptr old = static_cast<tovaro::sptr>(onDisk.find("old"));
    ed.setSelection(old, old + 3);
    QTest::keyClicks(window->component(), "new");
    const std::string edited = window->text();
    // A folder that went away fails the save.
    if (!c.writable) fs::rename(folder, folder + ".moved");
    QTest::keyClick(window->component(), Qt::Key_F5);
    if (!c.writable) fs::rename(folder + ".moved", folder);

    EXPECT_EQ(readBytes(path), c.savesFirst && c.writable ? edited : onDisk);
    EXPECT_EQ(window->text(), edited);
    EXPECT_EQ(shown().contains(QString::fromUtf8(tovaro::kUnsavedNotice)), c.notice) << shown().toStdString();
    if (!c.printed) {
      EXPECT_FALSE((*window)->pipeline().isRunning());
      EXPECT_TRUE(lastLine().startsWith(QStringLiteral("保存失败"))) << shown().toStdString();
      EXPECT_FALSE(ed.readOnly());
      continue;
    }
    ASSERT_TRUE(waitForShown(QStringLiteral("退出代码 0"))) << shown().toStdString();
    EXPECT_TRUE(shown().contains(QString::fromUtf8(c.printed) + QLatin1Char('\n'))) << shown().toStdString();
    QTest::keyClick(window->component(), Qt::Key_F5);
    EXPECT_FALSE((*window)->pipeline().isRunning());
  }
}

TEST_F(RunEndLineTest, AJavaFileRunAsChineseSourceGetsAHint) {
  std::string java = root.write("Plain.java", "class Plain { public static void main(String[] a) {} }\n");
  ASSERT_TRUE(window->open({java}, 3));
  QComboBox* kind = (*window)->buildOptions().kindBox();
  kind->setCurrentIndex(kind->findText(QStringLiteral("中文封装")));
  clickRun();
  const QString hint = QString::fromUtf8(tovaro::kChoosePlainJavaKindHint);
  ASSERT_TRUE(waitForShown(hint)) << shown().toStdString();
  QStringList lines = shown().split(QLatin1Char('\n'));
  qsizetype at = lines.indexOf(hint);
  ASSERT_LT(at + 1, lines.size());
  EXPECT_EQ(lines[at + 1], QString::fromUtf8(tovaro::kChangingFolderText));
  EXPECT_EQ(shown().count(hint), 1);
  EXPECT_FALSE(shown().contains(QString::fromUtf8(tovaro::kChooseChineseKindHint)));
  clickRun();
}
