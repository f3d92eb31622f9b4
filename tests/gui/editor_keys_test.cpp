// What the editor does with real keys and clicks: Enter indents and closes
// blocks, Backspace joins and unindents, a paste is recoloured, margin 1
// copies a line, the context menu never opens.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>

#include "gui_test_support.h"

using namespace testing_support;
using namespace tovaro;

namespace {

using Sci = QsciScintillaBase;

class EditorKeysTest : public ::testing::Test {
 protected:
  // Each text opens in a tab of its own.
  void open(const std::string& text) {
    std::string name = "t" + std::to_string(window.strip()->count()) + ".tq";
    ASSERT_TRUE(window.open({folder.write(name, text)}, window.strip()->count() + 1));
    window.component()->setFocus();
  }
  const ScintillaEditor& ed() { return window.editor(); }
  QsciScintillaBase* component() { return window.component(); }

  // Chinese text arrives the way an input method delivers it.
  void type(const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(component(), &commit);
  }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(component(), k, modifiers);
  }
  void caretAtEndOfLine(sptr line) { ed().gotoPos(ed().lineEndPosition(line)); }

  std::string line(sptr n) {
    std::string text = ed().lineText(n);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
  std::string lineAfterIndentation(sptr n) {
    return ed().textRange(ed().lineIndentPosition(n), ed().lineEndPosition(n));
  }
  int indentation(sptr n) { return ed().lineIndentation(n); }
  int tab() { return ed().tabWidth(); }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
};

}  // namespace

TEST_F(EditorKeysTest, EnterClosesTheBlockJustOpenedAndKeepsTheClipboard) {
  QGuiApplication::clipboard()->setText("用户的剪贴板");
  open("主类 甲\r\n结束 主类");
  caretAtEndOfLine(0);
  key(Qt::Key_Return);
  // The class is already closed: nothing is inserted, the new line is indented.
  EXPECT_EQ(ed().lineCount(), 3);
  EXPECT_EQ(lineAfterIndentation(1), "");
  EXPECT_EQ(indentation(1), tab());
  EXPECT_EQ(ed().currentPos(), ed().lineIndentPosition(1));

  type("如果 a");
  key(Qt::Key_Return);
  ASSERT_EQ(ed().lineCount(), 5);
  EXPECT_EQ(lineAfterIndentation(3), "结束 如果");
  EXPECT_EQ(indentation(3), tab());
  EXPECT_EQ(indentation(2), 2 * tab());
  EXPECT_EQ(ed().currentPos(), ed().lineIndentPosition(2));
  EXPECT_EQ(line(4), "结束 主类");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "用户的剪贴板");

  // The closing line is what a typed character recolours too.
  EXPECT_EQ(ed().styleAt(ed().lineIndentPosition(3)), 27);

  // One undo takes the whole insertion back; the line break stays.
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ed().lineCount(), 4);
  EXPECT_EQ(window.text().find("结束 如果"), std::string::npos);
  EXPECT_EQ(lineAfterIndentation(1), "如果 a");
  // Undo changed nothing else, so redo brings the insertion back.
  key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(lineAfterIndentation(3), "结束 如果");
}

TEST_F(EditorKeysTest, EnterAfterABraceInsertsABrace) {
  struct Case {
    const char* name;
    const char* text;
    sptr line;
    const char* typed;
    const char* inserted;  // the line after the new one, "" for nothing
  };
  const Case cases[] = {
      {"brace line inside a class", "class A {\r\n}", 0, "void f() {", "}"},
      {"block word line ending with a brace", "主类 甲\r\n结束 主类", 0, "如果 (a) {", "}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.text);
    caretAtEndOfLine(c.line);
    key(Qt::Key_Return);
    type(QString::fromUtf8(c.typed));
    key(Qt::Key_Return);
    EXPECT_EQ(lineAfterIndentation(c.line + 3), c.inserted);
    EXPECT_EQ(ed().currentLine(), c.line + 2);
  }
}

TEST_F(EditorKeysTest, EnterInsertsNothingWhenTheFirstBraceBelowIsAComment) {
  open("void f() {\r\n// }\r\nx");
  caretAtEndOfLine(0);
  key(Qt::Key_Return);
  EXPECT_EQ(ed().lineCount(), 4);
  EXPECT_EQ(lineAfterIndentation(2), "// }");
}

TEST_F(EditorKeysTest, EnterWithoutABlockCopiesTheIndentationAbove) {
  open("主类 甲\r\n普通 行\r\n结束 主类");
  caretAtEndOfLine(1);
  key(Qt::Key_Return);
  EXPECT_EQ(ed().lineCount(), 4);
  EXPECT_EQ(indentation(2), indentation(1));
  EXPECT_EQ(line(3), "结束 主类");
}

TEST_F(EditorKeysTest, MarginOneSelectsAndCopiesTheLineWithoutItsIndentation) {
  open("主类 甲\r\n\tabc def\r\n结束 主类");
  ASSERT_GT(indentation(1), 0);
  int x = static_cast<int>(ed().send(Sci::SCI_GETMARGINWIDTHN, 0) + 4);
  int y = ed().pointYFromPosition(ed().positionFromLine(1)) + ed().textHeight(1) / 2;
  QTest::mouseClick(component()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc def");
  EXPECT_EQ(ed().selectedText(), "abc def");
}

TEST_F(EditorKeysTest, BackspaceInTheIndentationJoinsTheLineAbove) {
  open("主类 甲\r\n\tabc\r\n结束 主类");
  ed().gotoPos(ed().lineIndentPosition(1));
  key(Qt::Key_Backspace);
  EXPECT_EQ(line(0), "主类 甲abc");
  EXPECT_EQ(ed().lineCount(), 2);

  // On the first line there is nothing to join: the key works as usual.
  ed().setLineIndentation(0, 2 * tab());
  ed().gotoPos(ed().lineIndentPosition(0));
  key(Qt::Key_Backspace);
  EXPECT_EQ(ed().lineCount(), 2);
  EXPECT_EQ(lineAfterIndentation(0), "主类 甲abc");
}

TEST_F(EditorKeysTest, BackspaceAfterABraceUnindentsByFourColumns) {
  open("a\r\nx {");
  ed().setLineIndentation(1, 6);
  caretAtEndOfLine(1);
  key(Qt::Key_Backspace);
  EXPECT_EQ(indentation(1), 2);
  EXPECT_EQ(lineAfterIndentation(1), "x ");
}

TEST_F(EditorKeysTest, ControlAloneKeepsItsFlagUntilVYOrZ) {
  open("主类 甲\r\nabc\r\n结束 主类");
  const int right = tab();
  ed().gotoPos(ed().lineEndPosition(1));
  key(Qt::Key_Control);
  ed().setLineIndentation(1, 7);
  // A plain v after Control alone still counts as the paste key on release.
  key(Qt::Key_V);
  EXPECT_EQ(indentation(1), right);
  // The flag is cleared now: another v re-indents nothing.
  ed().setLineIndentation(1, 7);
  key(Qt::Key_V);
  EXPECT_EQ(indentation(1), 7);
}

TEST_F(EditorKeysTest, PastedTextIsColouredAndReindented) {
  open("主类 甲\r\n\r\n结束 主类");
  ed().gotoPos(ed().positionFromLine(1));
  QGuiApplication::clipboard()->setText("如果 a\r\nx\r\n结束 如果");
  key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ed().styleAt(ed().lineIndentPosition(1)) == 27; }, 2000));
  EXPECT_EQ(indentation(1), tab());
  EXPECT_EQ(indentation(2), 2 * tab());
  EXPECT_EQ(ed().styleAt(ed().lineIndentPosition(3)), 27);
}

TEST_F(EditorKeysTest, ReleasingTheMouseRecoloursSelectionsOfAtMostAHundredLines) {
  std::string text;
  for (int i = 0; i < 150; ++i) text += "如果 a\r\n结束 如果\r\n";
  open(text);
  for (sptr lines : {100, 101}) {
    SCOPED_TRACE(lines);
    // Forget the colours of the first lines, select, release the button.
    ed().startStyling(0, 31);
    ed().setStyling(0, ed().positionFromLine(102));
    ed().setSelection(0, ed().positionFromLine(lines));
    QTest::mouseRelease(component()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    int expected = lines <= 100 ? 27 : 0;
    EXPECT_EQ(ed().styleAt(0), expected);
  }
}

TEST_F(EditorKeysTest, TheRightButtonOpensNoComponentMenu) {
  open("a");
  QPoint at(100, 10);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, component()->viewport()->mapToGlobal(at));
  QApplication::sendEvent(component()->viewport(), &menu);
  // Only the editor's own menu may open (shell/editor_context_menu.h), never the component's.
  QWidget* popup = QApplication::activePopupWidget();
  EXPECT_TRUE(popup == nullptr || popup->objectName() == QStringLiteral("editorMenu"))
      << popup->metaObject()->className();
  if (popup) popup->close();
}
