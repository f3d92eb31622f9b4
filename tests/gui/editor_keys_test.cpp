// What the editor does with real keys and clicks: Enter indents and closes
// blocks, Backspace joins and unindents, a paste is recoloured, margin 1
// copies a line, the context menu never opens; undo steps, chords and zoom.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

#include "common/user_settings.h"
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

  // One undo takes the Enter back whole: the line break, its indentation
  // and the closing line.
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ed().lineCount(), 3);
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

TEST_F(EditorKeysTest, FullWidthMarksTypedInCodeBecomeAsciiAndUndoGivesThemBack) {
  struct Case {
    const char* line;  // '|' is the caret
    const char* typed;
    const char* result;
  };
  const Case cases[] = {
      {"a = f(1)|", "；", "a = f(1);|"},
      {"f|", "（", "f(|"},
      {"a|", "。", "a.|"},
      {"x |", "＝", "x =|"},
      {"n = |", "１２", "n = 12|"},  // one commit of two marks
      {"你|", "，", "你,|"},
      {"s = \"a|\"", "；", "s = \"a；|\""},
      {"c = '|'", "；", "c = '；|'"},
      {"a; // 注释|", "；", "a; // 注释；|"},
      {"/* 注释|", "（", "/* 注释（|"},
      {"打印(“你好|”)", "，", "打印(“你好，|”)"},
      {"打印(|)", "“", "打印(“|)"},  // the dialect's own quotes stay
  };
  for (const Case& c : cases) {
    std::string text = c.line;
    size_t caret = text.find('|');
    text.erase(caret, 1);
    open(text);
    ed().gotoPos(static_cast<sptr>(caret));
    type(QString::fromUtf8(c.typed));
    std::string expected = c.result;
    size_t expectedCaret = expected.find('|');
    expected.erase(expectedCaret, 1);
    EXPECT_EQ(line(0), expected) << c.line << " + " << c.typed;
    EXPECT_EQ(ed().currentPos(), static_cast<sptr>(expectedCaret)) << c.line << " + " << c.typed;
  }

  // Undo takes back the conversion alone: the typed mark is back.
  open("a = 1");
  caretAtEndOfLine(0);
  type(QString::fromUtf8("；"));
  type(QString::fromUtf8("（"));
  ASSERT_EQ(line(0), "a = 1;(");
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(line(0), "a = 1;（");
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(line(0), "a = 1;");
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(line(0), "a = 1；");
  key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(line(0), "a = 1;");

  // Turned off, nothing is converted.
  setSettingValue(setting_keys::kConvertFullWidthPunctuation, false);
  open("a = 1");
  caretAtEndOfLine(0);
  type(QString::fromUtf8("；"));
  EXPECT_EQ(line(0), "a = 1；");
  setSettingValue(setting_keys::kConvertFullWidthPunctuation, true);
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

// A paste with its re-indentation, and an Enter with the new line's
// indentation and the closing line it adds, are one undo step each.
TEST_F(EditorKeysTest, OneUndoTakesBackAPasteOrAnEnterWhole) {
  struct Case {
    const char* name;
    std::string text;
    sptr caretLine;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"paste", "主类 甲\r\n\r\n结束 主类", 1,
       [&] {
         QGuiApplication::clipboard()->setText(
             "如果 a\r\nx\r\ny\r\n判断循环首 b\r\nz\r\n结束 判断循环首\r\n结束 如果");
         key(Qt::Key_V, Qt::ControlModifier);
       }},
      {"enter closing a block", "主类 甲\r\n  如果 a\r\n结束 主类", 1, [&] { key(Qt::Key_Return); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.text);
    caretAtEndOfLine(c.caretLine);
    c.act();
    std::string after = window.text();
    ASSERT_GE(ed().lineCount(), 5) << after;
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.text(), c.text);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window.text(), after);
  }
}

// Ctrl and Alt chords never type their key's character (Ctrl+= carries "="
// on X11); the zoom keys zoom.
TEST_F(EditorKeysTest, ChordsTypeNothing) {
  ScopedSetting zoom(setting_keys::kZoom, 0);
  struct Chord {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Chord chords[] = {
      {Qt::Key_Equal, Qt::ControlModifier},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_Minus, Qt::ControlModifier},
      {Qt::Key_0, Qt::ControlModifier},
      {Qt::Key_Semicolon, Qt::ControlModifier},
      {Qt::Key_Q, Qt::ControlModifier},
      {Qt::Key_X, Qt::AltModifier},
      {Qt::Key_Comma, Qt::AltModifier},
  };
  open("ab");
  ed().gotoPos(1);
  for (const Chord& chord : chords) {
    SCOPED_TRACE(QKeySequence(chord.key | chord.modifiers).toString().toStdString());
    key(chord.key, chord.modifiers);
    EXPECT_EQ(window.text(), "ab");
  }
  key(Qt::Key_C);  // a plain key still types
  EXPECT_EQ(window.text(), "acb");
}

TEST_F(EditorKeysTest, ZoomMovesEditorAndOutputPaneTogetherAndIsRemembered) {
  ScopedSetting zoom(setting_keys::kZoom, 0);
  QPlainTextEdit* pane = window->outputPane();
  auto paneSize = [&] { return pane->document()->defaultFont().pixelSize(); };
  auto editorZoom = [&] { return static_cast<int>(ed().send(Sci::SCI_GETZOOM)); };
  auto ctrlWheel = [](QWidget* on, int delta) {
    QWheelEvent wheel(QPointF(20, 20), on->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(on, &wheel);
  };
  open("ab");
  const int paneBase = paneSize();
  ASSERT_GT(paneBase, 0);
  struct Step {
    const char* what;
    std::function<void()> act;
    int zoom;
  };
  const Step steps[] = {
      {"Ctrl+=", [&] { key(Qt::Key_Equal, Qt::ControlModifier); }, 1},
      {"Ctrl++", [&] { key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier); }, 2},
      {"Ctrl+-", [&] { key(Qt::Key_Minus, Qt::ControlModifier); }, 1},
      {"Ctrl+wheel up on the pane", [&] { ctrlWheel(pane->viewport(), 120); }, 2},
      {"Ctrl+wheel down on the editor", [&] { ctrlWheel(component()->viewport(), -120); }, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(editorZoom(), step.zoom);
    EXPECT_EQ(settingValue(setting_keys::kZoom).toInt(), step.zoom);
    EXPECT_GT(paneSize(), paneBase);
  }
  EXPECT_EQ(window.text(), "ab");

  // The next window starts with it.
  {
    Window next;
    EXPECT_EQ(next.editor().send(Sci::SCI_GETZOOM), 1);
    EXPECT_GT(next->outputPane()->document()->defaultFont().pixelSize(), paneBase);
  }
  window->activateWindow();  // the keys are this window's again
  ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
  key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(editorZoom(), 0);
  EXPECT_EQ(paneSize(), paneBase);
  EXPECT_EQ(settingValue(setting_keys::kZoom).toInt(), 0);
}

// The Menu key, through the window as a keyboard delivers it, opens no
// menu of the component's own.
TEST_F(EditorKeysTest, TheMenuKeyOpensNoComponentMenu) {
  open("a");
  QStringList seen;
  // The component's menu would run its own event loop: look at it, close it.
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions()) seen << action->text();
      menu->close();
    }
  });
  look.start(10);
  QTest::keyClick(window->windowHandle(), Qt::Key_Menu);
  QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(5, 5), component()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(component(), &byKey);
  ASSERT_TRUE(waitPastDeferredCalls(50));
  EXPECT_TRUE(seen.filter(QStringLiteral("Select All"), Qt::CaseInsensitive).isEmpty())
      << seen.join(", ").toStdString();
  EXPECT_TRUE(seen.filter(QStringLiteral("Undo"), Qt::CaseInsensitive).isEmpty())
      << seen.join(", ").toStdString();
}
