// Compiler messages lead to their source lines: a click or Enter on one
// shows the dialect file of a translated unit at the message's line, F4 and
// Shift+F4 step through them, and a message naming a missing file does
// nothing. Real shell, real JDK.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTextBlock>
#include <memory>

#include "common/core/texts.h"
#include "gui_test_support.h"
#include "project/build_options_bar.h"
#include "project/line_marker.h"
#include "runner/run_pipeline.h"

using namespace testing_support;
using Sci = QsciScintillaBase;

namespace {

constexpr int kLongWaitMs = 60000;  // compiling under the sanitizers on a busy machine

class ErrorLinksTest : public ::testing::Test {
 public:
  ErrorLinksTest() : window(std::make_unique<Window>()) { tovaro::setRunDirectory(root.path()); }

  tovaro::OutputPane* pane() { return (*window)->outputPane(); }
  // The pane's lines that are compiler messages.
  std::vector<int> messageBlocks() {
    pane()->flushOutput();
    std::vector<int> blocks;
    for (QTextBlock b = pane()->document()->begin(); b.isValid(); b = b.next())
      if (b.text().contains(QStringLiteral(".java:"))) blocks.push_back(b.blockNumber());
    return blocks;
  }
  void clickBlock(int block) {
    QTextCursor at(pane()->document()->findBlockByNumber(block));
    QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, pane()->cursorRect(at).center() + QPoint(4, 0));
  }
  int caretLine() {
    const tovaro::ScintillaEditor& editor = window->editor();
    return static_cast<int>(editor.lineFromPosition(editor.currentPos()));
  }
  std::string currentPath() { return window->tabs().path(window->tabs().currentTab()); }

  TempFolder root;
  BuildRunDirectory runDirectory;
  std::unique_ptr<Window> window;
};

}  // namespace

TEST_F(ErrorLinksTest, MessagesOfATranslatedUnitLeadToTheDialectLines) {
  // Errors on lines 4 and 6 of the dialect file.
  std::string bad = root.write(
      "Bad.tq", tovaro::utf8ToGbk("主类 Bad\r\n\t\r\n\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n"
                                  "\t\t整数型 数 = \"文本\";\r\n\t\t系统.输出.打印换行(数);\r\n"
                                  "\t\t未知方法();\r\n\t结束 函数\t\r\n\t\r\n结束 主类\t"));
  std::string other = root.write("Other.java", "class Other {}\r\n");
  ASSERT_TRUE(window->open({bad}, 3));
  QComboBox* kind = (*window)->buildOptions().kindBox();
  kind->setCurrentIndex(kind->findText(QStringLiteral("中文封装")));
  QTest::mouseClick((*window)->findChild<QPushButton*>(QStringLiteral("超级按钮EX1")), Qt::LeftButton);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return window->output().contains(QStringLiteral("2 个错误")); }, kLongWaitMs))
      << window->output().toStdString();
  std::vector<int> messages = messageBlocks();
  ASSERT_EQ(messages.size(), 2u) << window->output().toStdString();

  ASSERT_TRUE(window->open({other}, 4));  // another tab is current
  struct Case {
    int message;
    int line;  // 0-based
  };
  for (const Case& c : std::vector<Case>{{1, 5}, {0, 3}}) {
    clickBlock(messages[static_cast<size_t>(c.message)]);
    EXPECT_EQ(currentPath(), bad);
    EXPECT_EQ(caretLine(), c.line);
    EXPECT_TRUE(window->editor().markerGet(c.line) & 1);
    EXPECT_EQ((*window)->lineMarker().lastMarkedLine(), c.line);
  }

  // F4 and Shift+F4 step through the messages, around the end.
  window->tabs().selectTab(3);
  std::vector<int> lines;
  for (auto modifiers : {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier}) {
    QTest::keyClick(window->component(), Qt::Key_F4, modifiers);
    EXPECT_EQ(currentPath(), bad);
    lines.push_back(caretLine());
  }
  EXPECT_EQ(lines, (std::vector<int>{5, 3, 5, 3}));  // the last click was on the first message

  // Enter on a message in the pane follows it too.
  window->tabs().selectTab(3);
  pane()->setFocus();
  pane()->setTextCursor(QTextCursor(pane()->document()->findBlockByNumber(messages[1])));
  QTest::keyClick(pane(), Qt::Key_Return);
  EXPECT_EQ(currentPath(), bad);
  EXPECT_EQ(caretLine(), 5);
}

TEST_F(ErrorLinksTest, AMessageNamingAMissingFileDoesNothing) {
  std::string file = root.write("A.java", "class A {}\r\nclass B {}\r\n");
  ASSERT_TRUE(window->open({file}, 3));
  window->editor().gotoPos(12);
  pane()->appendOutput((root.file("gone/Gone.java") + ":2: 错误: 找不到符号\n").c_str());
  pane()->appendOutput("1 个错误\n");
  std::vector<int> messages = messageBlocks();
  ASSERT_EQ(messages.size(), 1u);
  clickBlock(messages[0]);
  QTest::keyClick(window->component(), Qt::Key_F4);
  EXPECT_EQ(window->strip()->count(), 3);
  EXPECT_EQ(currentPath(), file);
  EXPECT_EQ(window->editor().currentPos(), 12);
  // A message naming an open file's line leads there.
  pane()->appendOutput(file + ":2: 错误: x\n");
  QTest::keyClick(window->component(), Qt::Key_F4);
  EXPECT_EQ(caretLine(), 1);
}

// A running program's stack trace leads to its source lines: the Java file's
// own line, or for a translated unit the dialect file's. A frame in a file
// that is not ours is no link.
TEST_F(ErrorLinksTest, StackTraceLinesLeadToTheSourceLines) {
  struct Case {
    const char* name;
    std::string text;
    int line;  // 0-based, where the program throws
  };
  const Case cases[] = {
      {"Boom.java",
       "public class Boom {\r\n  public static void main(String[] a) {\r\n    int zero = 0;\r\n"
       "    System.out.println(1 / zero);\r\n  }\r\n}\r\n",
       3},
      {"求和.tq",
       tovaro::utf8ToGbk(
           "主类 求和\r\n\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n\t\t整数型 零 = 0;\r\n"
           "\t\t系统.输出.打印换行(1 / 零);\r\n\t结束 函数\r\n结束 主类\r\n"),
       3},
  };
  QPushButton* run = (*window)->findChild<QPushButton*>(QStringLiteral("超级按钮EX1"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string source = root.write(c.name, c.text);
    int tabs = window->strip()->count();
    ASSERT_TRUE(window->open({source}, tabs + 1));
    QTest::mouseClick(run, Qt::LeftButton);
    int frame = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          pane()->flushOutput();
          for (QTextBlock b = pane()->document()->begin(); b.isValid(); b = b.next())
            if (b.text().contains(QStringLiteral("\tat "))) frame = b.blockNumber();
          return frame >= 0;
        },
        kLongWaitMs))
        << window->output().toStdString();
    window->tabs().selectTab(tovaro::kNoticeTab);
    clickBlock(frame);
    EXPECT_EQ(currentPath(), source);
    EXPECT_EQ(caretLine(), c.line);
    EXPECT_EQ((*window)->lineMarker().lastMarkedLine(), c.line);

    // A frame of the JDK's own classes: nothing happens.
    pane()->appendOutput("\tat java.base/java.lang.Integer.parseInt(Integer.java:652)\n");
    window->tabs().selectTab(tovaro::kNoticeTab);
    pane()->flushOutput();
    QTextBlock jdk = pane()->document()->find(QStringLiteral("Integer.java:652")).block();
    ASSERT_TRUE(jdk.isValid());
    clickBlock(jdk.blockNumber());
    EXPECT_EQ(window->tabs().currentTab(), tovaro::kNoticeTab);
    QTest::mouseClick(run, Qt::LeftButton);  // stop
  }
}
