// The debugger through the real main window, the real JDK and the helper:
// breakpoints set with F9 and Ctrl+click in the number margin, Ctrl+F5,
// stepping over, into and out of a user function, the variables with their
// Chinese names, the call stack, continuing to the end, and stopping.
#include <gtest/gtest.h>
#include <signal.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <map>

#include "common/core/java_home.h"
#include "common/core/texts.h"
#include "editor/marker_numbers.h"
#include "event_wait.h"
#include "gui_test_support.h"
#include "project/build_options_bar.h"
#include "question_answer.h"
#include "runner/debug_pane.h"
#include "runner/debug_session.h"
#include "runner/run_pipeline.h"
#include "shell/debug_controller.h"
#include "support/qstring_print.h"

using namespace testing_support;
using Sci = QsciScintillaBase;

namespace {

constexpr auto kLongWait = std::chrono::seconds(60);  // compiling on a busy machine

// The same program as a Java file and as a dialect file, line for line:
// line 3 is in 加, line 8 a comment, line 9 the first code after it.
const char* const kJavaCalc =
    "public class Calc {\n"
    "  static int 加(int a, int b) {\n"
    "    int 和 = a + b;\n"
    "    return 和;\n"
    "  }\n"
    "  public static void main(String[] args) {\n"
    "    int 和 = 0;\n"
    "    // 累加\n"
    "    和 = 和 + 6;\n"
    "    int 结果 = 加(和, 1);\n"
    "    System.out.println(\"结果=\" + 结果);\n"
    "  }\n"
    "}\n";
const char* const kChineseCalc =
    "主类 Calc\r\n"
    "\tstatic int 加(整数型 a, 整数型 b) {\r\n"
    "\t\t整数型 和 = a + b;\r\n"
    "\t\treturn 和;\r\n"
    "\t结束 函数\r\n"
    "\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n"
    "\t\t整数型 和 = 0;\r\n"
    "\t\t// 累加\r\n"
    "\t\t和 = 和 + 6;\r\n"
    "\t\t整数型 结果 = 加(和, 1);\r\n"
    "\t\t系统.输出.打印换行(\"结果=\" + 结果);\r\n"
    "\t结束 函数\r\n"
    "结束 主类\r\n";

struct Program {
  const char* file;
  const char* text;  // UTF-8; a dialect file is written as GBK
  const char* kind;
};

class DebuggerTest : public RunWindowTest {
 protected:
  tovaro::DebugController& debugger() { return (*window)->debugger(); }
  QTreeWidget* variablesTree() { return debugger().pane()->variables(); }

  void open(const Program& program) {
    std::string text = program.text;
    if (std::string(program.file).ends_with(".tq")) text = tovaro::utf8ToGbk(text);
    ASSERT_TRUE(window->open({root.write(program.file, text)}, 3));
    QComboBox* box = (*window)->buildOptions().kindBox();
    box->setCurrentIndex(box->findText(QString::fromUtf8(program.kind)));
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->component(), key, modifiers);
  }
  // F9 on 1-based `line`.
  void toggleWithF9(int line) {
    window->editor().gotoLine(line - 1);
    key(Qt::Key_F9);
  }
  // A Ctrl+click in the line-number margin beside 1-based `line`.
  void toggleWithMargin(int line) {
    const tovaro::ScintillaEditor& ed = window->editor();
    ed.send(Sci::SCI_SETFIRSTVISIBLELINE, 0);
    auto y = ed.send(Sci::SCI_POINTYFROMPOSITION, 0, ed.send(Sci::SCI_POSITIONFROMLINE, line - 1));
    int height = static_cast<int>(ed.send(Sci::SCI_TEXTHEIGHT, line - 1));
    QTest::mouseClick(window->component()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(20, static_cast<int>(y) + height / 2));
  }
  bool hasMarker(int line, int marker) { return window->editor().markerGet(line - 1) & (1 << marker); }
  // The 1-based line the paused marker is on, 0 without one.
  int pausedLine() {
    return static_cast<int>(window->editor().send(Sci::SCI_MARKERNEXT, 0, 1 << tovaro::kDebugLineMarker)) + 1;
  }
  // Waits until the program pauses on 1-based `line` with its variables shown.
  bool pausesAt(int line) {
    return waitUntil([&] { return pausedLine() == line && debugger().pane()->isEnabled(); }, kLongWait);
  }
  // The shown variables: name → value (top level only).
  std::map<std::string, std::string> variables() {
    std::map<std::string, std::string> shown;
    for (int i = 0; i < variablesTree()->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = variablesTree()->topLevelItem(i);
      shown[item->text(0).toStdString()] = item->text(1).toStdString();
    }
    return shown;
  }
  bool waitForShown(const QString& text) {
    return waitUntil([&] { return shown().contains(text); }, kLongWait);
  }
};

class DebuggerKindsTest : public DebuggerTest, public ::testing::WithParamInterface<Program> {};

}  // namespace

// Over, into and out of a user function, a breakpoint added while paused, the
// call stack, and on to the end: the same lines in a Java and a dialect file.
TEST_P(DebuggerKindsTest, StepsThroughTheUsersOwnLinesWithTheirChineseNames) {
  open(GetParam());
  QRect outputPlace = (*window)->outputPane()->geometry();
  toggleWithF9(8);  // a comment: it pauses on the next line with code
  ASSERT_TRUE(hasMarker(8, tovaro::kBreakpointMarker));

  key(Qt::Key_F5, Qt::ControlModifier);
  EXPECT_TRUE((*window)->pipeline().isDebugRun());
  EXPECT_FALSE(debugger().pane()->isHidden());
  ASSERT_TRUE(pausesAt(9)) << shown().toStdString();
  EXPECT_TRUE(hasMarker(9, tovaro::kDebugLineBackgroundMarker));
  EXPECT_EQ(variables()["和"], "0");

  key(Qt::Key_F10);
  ASSERT_TRUE(pausesAt(10));
  EXPECT_EQ(variables()["和"], "6");

  key(Qt::Key_F11);
  ASSERT_TRUE(pausesAt(3));
  EXPECT_EQ(variables(), (std::map<std::string, std::string>{{"a", "6"}, {"b", "1"}}));
  QListWidget* stack = debugger().pane()->callStack();
  ASSERT_EQ(stack->count(), 2);
  EXPECT_TRUE(stack->item(0)->text().contains(QStringLiteral("Calc.加")))
      << stack->item(0)->text().toStdString();
  // Choosing the caller shows its variables and its line.
  stack->setCurrentRow(1);
  ASSERT_TRUE(waitUntil([&] { return variables().count("和") == 1; }));
  EXPECT_EQ(variables()["和"], "6");
  EXPECT_EQ(pausedLine(), 10);

  // Toggled while paused: stepping out stops at it first.
  toggleWithMargin(4);
  EXPECT_TRUE(hasMarker(4, tovaro::kBreakpointMarker));
  key(Qt::Key_F11, Qt::ShiftModifier);
  ASSERT_TRUE(pausesAt(4));
  EXPECT_EQ(variables()["和"], "7");
  key(Qt::Key_F11, Qt::ShiftModifier);
  ASSERT_TRUE(pausesAt(10));
  key(Qt::Key_F10);
  ASSERT_TRUE(pausesAt(11));
  EXPECT_EQ(variables()["结果"], "7");

  key(Qt::Key_F8);
  ASSERT_TRUE(waitForShown(QStringLiteral("结果=7\n"))) << shown().toStdString();
  ASSERT_TRUE(waitForShown(QStringLiteral("程序已结束"))) << shown().toStdString();
  // The session is over: no paused line, and the output pane has its place back.
  ASSERT_TRUE(waitUntil([&] { return debugger().pane()->isHidden(); }));
  EXPECT_EQ(pausedLine(), 0);
  EXPECT_EQ((*window)->outputPane()->geometry(), outputPlace);
  EXPECT_TRUE(hasMarker(8, tovaro::kBreakpointMarker));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DebuggerKindsTest,
                         ::testing::Values(Program{"Calc.java", kJavaCalc, "原生程序"},
                                           Program{"Calc.tq", kChineseCalc, "中文封装"}),
                         [](const auto& info) { return info.index == 0 ? "Java" : "Chinese"; });

// Opening values: an array shows its elements, a string its characters; a
// pause in a file that is not open opens it.
TEST_F(DebuggerTest, ArraysAndStringsOpenToShowTheirElements) {
  open({"Vals.java",
        "public class Vals { public static void main(String[] args) {\n"
        "  int[] 数 = {3, 1, 4};\n"
        "  String 名 = \"张三\";\n"
        "  System.out.println(数.length + 名);\n"
        "} }\n",
        "原生程序"});
  toggleWithF9(4);
  key(Qt::Key_F5, Qt::ControlModifier);
  ASSERT_TRUE(pausesAt(4)) << shown().toStdString();
  EXPECT_EQ(variables()["名"], "\"张三\"");
  auto children = [&](const char* name) {
    QTreeWidgetItem* item = variablesTree()->findItems(QString::fromUtf8(name), Qt::MatchExactly).value(0);
    EXPECT_NE(item, nullptr);
    if (!item) return QStringList();
    item->setExpanded(true);
    waitUntil([&] { return item->childCount() > 0; });
    QStringList shown;
    for (int i = 0; i < item->childCount(); ++i)
      shown << item->child(i)->text(0) + "=" + item->child(i)->text(1);
    return shown;
  };
  EXPECT_EQ(children("数"), QStringList({"[0]=3", "[1]=1", "[2]=4"}));
  EXPECT_EQ(children("名"), QStringList({"[0]='张'", "[1]='三'"}));

  // A pause in a file no tab holds opens it.
  std::string path = window->tabs().path(2);
  (*window)->closeTab(2);
  ASSERT_EQ(window->strip()->count(), 2);
  key(Qt::Key_F10);
  ASSERT_TRUE(pausesAt(5)) << shown().toStdString();
  EXPECT_EQ(window->tabs().path(window->tabs().currentTab()), path);
}

// Started from the run button's right-click menu; stopping while paused
// ends the program, its shell and the helper.
TEST_F(DebuggerTest, StopWhilePausedLeavesNoProcess) {
  open({"Calc.java", kJavaCalc, "原生程序"});
  toggleWithF9(9);
  QPushButton* runButton = (*window)->controls().runButton;
  bool entryFound = false;
  auto seen = testing_support::answerNextModal<QMenu>([&](QMenu* menu) {
    auto* entry = menu->findChild<QAction*>(QStringLiteral("调试运行"));
    entryFound = entry != nullptr;
    if (entry) entry->trigger();
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), runButton->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(runButton, &event);
  ASSERT_TRUE(seen->shown) << "the run button's menu did not open";
  ASSERT_TRUE(entryFound) << "no 调试运行 in the run button's menu";
  ASSERT_TRUE(pausesAt(9)) << shown().toStdString();
  int group = (*window)->pipeline().runner().processGroup();
  auto helper = static_cast<pid_t>(debugger().session().processId());
  ASSERT_GT(group, 0);
  ASSERT_GT(helper, 0);

  key(Qt::Key_F5);
  EXPECT_FALSE((*window)->pipeline().isRunning());
  EXPECT_TRUE(groupEnds(group));
  EXPECT_TRUE(waitUntil([&] { return ::kill(helper, 0) != 0; }));
  EXPECT_TRUE(debugger().pane()->isHidden());
  EXPECT_EQ(pausedLine(), 0);
  EXPECT_FALSE(window->editor().readOnly());
}

// A breakpoint after the last line with code is never hit: the pane says so
// and the program runs to its end as in a run.
TEST_F(DebuggerTest, BreakpointWithoutCodeAfterItIsSaidAndTheProgramRunsToTheEnd) {
  open({"Calc.java", std::string(kJavaCalc).append("\n// 完\n").c_str(), "原生程序"});
  toggleWithF9(15);
  key(Qt::Key_F5, Qt::ControlModifier);
  ASSERT_TRUE(waitForShown(QStringLiteral("结果=7\n"))) << shown().toStdString();
  ASSERT_TRUE(waitForShown(QStringLiteral("程序已结束"))) << shown().toStdString();
  EXPECT_TRUE(
      shown().contains(QStringLiteral("Calc.java 第 15 行及以后没有可执行的代码，这个断点不会停下。")))
      << shown().toStdString();
  EXPECT_EQ(pausedLine(), 0);
}

// A breakpoint set while the program runs (here waiting for its input, typed
// into the output pane) is hit.
TEST_F(DebuggerTest, BreakpointSetWhileRunningIsHit) {
  open({"Ask.java",
        "public class Ask {\n"
        "  public static void main(String[] args) {\n"
        "    java.util.Scanner in = new java.util.Scanner(System.in);\n"
        "    System.out.println(\"名字？\");\n"
        "    String 名字 = in.nextLine();\n"
        "    System.out.println(\"你好，\" + 名字);\n"
        "  }\n"
        "}\n",
        "原生程序"});
  key(Qt::Key_F5, Qt::ControlModifier);
  ASSERT_TRUE(waitForShown(QStringLiteral("名字？\n"))) << shown().toStdString();
  QSignalSpy placed(&debugger().session(), &tovaro::DebugSession::placed);
  toggleWithMargin(6);
  ASSERT_TRUE(hasMarker(6, tovaro::kBreakpointMarker));
  // The input is typed once the helper has placed it.
  ASSERT_TRUE(waitUntil([&] { return placed.count() > 0; }, kLongWait));
  EXPECT_EQ(placed.at(0).at(1).toInt(), 6);

  tovaro::OutputPane* pane = (*window)->outputPane();
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("李四"));
  QApplication::sendEvent(pane, &commit);
  QTest::keyClick(pane, Qt::Key_Return);
  ASSERT_TRUE(pausesAt(6)) << shown().toStdString();
  EXPECT_EQ(variables()["名字"], "\"李四\"");
  key(Qt::Key_F8);
  EXPECT_TRUE(waitForShown(QStringLiteral("你好，李四\n"))) << shown().toStdString();
}

// When the helper cannot serve, one line says why and no pause follows.
TEST(DebugSessionFailure, HelperThatCannotStartSaysSo) {
  TempFolder empty;
  std::string java = tovaro::findJavaHome().value_or("") + "/bin/java";
  struct Case {
    std::string java, classes;
    const char* said;
  } cases[] = {{empty.path() + "/no-java", TOVARO_RUN_DIR "/debug-helper", "调试助手无法启动"},
               {java, empty.path(), "调试助手没有启动成功"}};
  for (const Case& c : cases) {
    tovaro::DebugSession session;
    QSignalSpy failed(&session, &tovaro::DebugSession::failed);
    QSignalSpy listening(&session, &tovaro::DebugSession::listening);
    session.start({c.java, c.classes, std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return failed.count() > 0; }, kLongWait)) << c.java;
    EXPECT_TRUE(failed.at(0).at(0).toString().startsWith(QString::fromUtf8(c.said))) << c.java;
    EXPECT_EQ(listening.count(), 0);
    EXPECT_FALSE(session.active());
  }
}
