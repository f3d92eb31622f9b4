// The editor's event table: key, mouse and focus events of the real
// component reach the bound routines with Windows codes, notifications raise
// their events, and a routine can swallow the message.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>

#include "editor/document_text.h"
#include "editor/editor_registry.h"
#include "gui_test_support.h"

using namespace testing_support;
using namespace tovaro;

namespace {

struct Raised {
  int id;
  std::vector<std::intptr_t> values;
  bool operator==(const Raised&) const = default;
};

class EditorEventsTest : public ::testing::Test {
 protected:
  EditorEventsTest() {
    EXPECT_TRUE(window.open({folder.write("t.tq", "")}, 3));
    for (int id = kFirstEditorEvent; id < kFirstEditorEvent + kEditorEventCount; ++id)
      window->editors().bindEvent(
          id, [this, id](EditorEventArgs& args) { record(id, args); }, 1);
  }

  void record(int id, EditorEventArgs& args) {
    raised.push_back({id, {args.values.begin(), args.values.end()}});
    if (id == kEventKeyDown && args.values[0] == swallowKey) args.handled = 1;
  }
  std::vector<Raised> only(int id) const {
    std::vector<Raised> result;
    for (const Raised& r : raised)
      if (r.id == id) result.push_back(r);
    return result;
  }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
  std::vector<Raised> raised;
  std::intptr_t swallowKey = -1;
};

}  // namespace

TEST_F(EditorEventsTest, KeysReachTheRoutinesAsVirtualKeyCodes) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::intptr_t virtualKey;
  };
  const Key keys[] = {
      {Qt::Key_Backspace, Qt::NoModifier, 8}, {Qt::Key_Return, Qt::NoModifier, 13},
      {Qt::Key_Down, Qt::NoModifier, 40},     {Qt::Key_V, Qt::NoModifier, 0x56},
      {Qt::Key_Z, Qt::ShiftModifier, 0x5A},   {Qt::Key_ParenLeft, Qt::ShiftModifier, 0x39},
      {Qt::Key_Period, Qt::NoModifier, 0xBE}, {Qt::Key_F5, Qt::NoModifier, 0x74},
      {Qt::Key_Space, Qt::NoModifier, 0x20},  {Qt::Key_7, Qt::NoModifier, 0x37},
  };
  auto keyCodes = [&](int id) {
    std::vector<std::intptr_t> codes;
    for (const Raised& r : only(id)) codes.push_back(r.values[0]);
    return codes;
  };
  for (const Key& k : keys) {
    raised.clear();
    QTest::keyClick(window.component(), k.key, k.modifiers);
    // A modifier is pressed before the key and released after it.
    bool shifted = k.modifiers & Qt::ShiftModifier;
    using Codes = std::vector<std::intptr_t>;
    Codes down = shifted ? Codes{0x10, k.virtualKey} : Codes{k.virtualKey};
    Codes up = shifted ? Codes{k.virtualKey, 0x10} : Codes{k.virtualKey};
    EXPECT_EQ(keyCodes(kEventKeyDown), down) << k.key;
    EXPECT_EQ(keyCodes(kEventKeyUp), up) << k.key;
  }
  // The Control key itself is a key of its own.
  raised.clear();
  QTest::keyPress(window.component(), Qt::Key_Control);
  QTest::keyRelease(window.component(), Qt::Key_Control);
  EXPECT_EQ(only(kEventKeyDown)[0].values[0], 0x11);
}

TEST_F(EditorEventsTest, RoutineSwallowsAKeyBySettingHandled) {
  swallowKey = 'B';
  QTest::keyClicks(window.component(), "abc");
  EXPECT_EQ(window.text(), "ac");
  EXPECT_EQ(only(kEventKeyDown).size(), 3u);
}

TEST_F(EditorEventsTest, TypedCharactersRaiseCharAddedWithTheirCode) {
  QTest::keyClicks(window.component(), "a{");
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("主"));
  QApplication::sendEvent(window.component(), &commit);
  QTest::keyClick(window.component(), Qt::Key_Return);
  std::vector<std::intptr_t> codes;
  for (const Raised& r : only(kEventCharAdded)) codes.push_back(r.values[0]);
  // Enter with CR LF line ends reports 13, then 10.
  EXPECT_EQ(codes, (std::vector<std::intptr_t>{'a', '{', 0x4E3B, 13, 10}));
  // The brace opened a block: the new line is indented by one tab.
  EXPECT_EQ(window.text(), "a{主\r\n\t");
  EXPECT_EQ(editorEntry(window.editor())->lastCaretLine, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !only(kEventUpdateUi).empty(); }, 2000));
}

TEST_F(EditorEventsTest, MouseAndFocusRaiseTheirEvents) {
  QWidget* viewport = window.component()->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, QPoint(120, 7));
  ASSERT_EQ(only(kEventLeftButtonUp).size(), 1u);
  EXPECT_EQ(only(kEventLeftButtonUp)[0].values[0], 8) << "MK_CONTROL, button already up";
  EXPECT_EQ(only(kEventLeftButtonUp)[0].values[1], (7 << 16) | 120);

  // Sent directly: a platform right click would also open the component's menu.
  QMouseEvent rightPress(QEvent::MouseButtonPress, QPointF(30, 4), viewport->mapToGlobal(QPointF(30, 4)),
                         Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &rightPress);
  ASSERT_EQ(only(kEventRightButtonDown).size(), 1u);
  EXPECT_EQ(only(kEventRightButtonDown)[0].values[0], 2);

  window.editor().grabFocus();
  ASSERT_TRUE(window.component()->hasFocus());
  raised.clear();
  QLineEdit elsewhere(&*window);
  elsewhere.show();
  elsewhere.setFocus();
  EXPECT_EQ(only(kEventKillFocus).size(), 1u);
  window.editor().grabFocus();
  EXPECT_TRUE(window.component()->hasFocus());
  EXPECT_EQ(only(kEventSetFocus).size(), 1u);
}

TEST_F(EditorEventsTest, ReplacedProceduresSeeEveryMessageFirst) {
  EditorInstance* entry = window->editors().at(1);
  std::vector<unsigned> messages;
  entry->windowProcedure = [&](EditorInstance& e, const EditorMessage& m) {
    messages.push_back(m.message);
    if (m.message == kWmKeyDown && m.wParam == 'Q') return true;  // swallowed before any routine
    return raiseWindowEvents(e, m);
  };
  std::vector<int> codes;
  entry->hostProcedure = [&](EditorInstance& e, const EditorNotification& n) {
    codes.push_back(n.code);
    return raiseHostEvents(e, n);
  };
  QTest::keyClicks(window.component(), "qw");
  EXPECT_EQ(window.text(), "w");
  EXPECT_EQ(messages, (std::vector<unsigned>{kWmKeyDown, kWmKeyUp, kWmKeyDown, kWmKeyUp}));
  EXPECT_EQ(only(kEventKeyDown).size(), 1u);
  EXPECT_NE(std::find(codes.begin(), codes.end(), kScnCharAdded), codes.end());
}

TEST_F(EditorEventsTest, SetTextColoursAndSetsFoldLevelsThroughTheEntrysCallbacks) {
  EditorInstance* entry = window->editors().at(1);
  std::vector<std::array<sptr, 3>> styled;
  entry->styleCallback = [&](const ScintillaEditor& ed, sptr start, sptr end) {
    styled.push_back({ed.window() == window.component(), start, end});
  };

  const std::string block = "如果 a\r\nx\r\n结束 如果\r\n";
  setDocumentText(window.editor(), block);
  EXPECT_EQ(window.text(), block);
  EXPECT_EQ(styled, (std::vector<std::array<sptr, 3>>{{1, 0, 28}}));
  // The block's fold levels: its opening line is a header, its body inside.
  EXPECT_NE(window.editor().foldLevel(0) & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG, 0);
  EXPECT_GT(window.editor().foldLevel(1) & QsciScintillaBase::SC_FOLDLEVELNUMBERMASK,
            window.editor().foldLevel(0) & QsciScintillaBase::SC_FOLDLEVELNUMBERMASK);

  // An editor object without an editor does nothing; out-of-range editors and
  // event ids are ignored.
  setDocumentText(ScintillaEditor(), "x");
  EXPECT_EQ(window.text(), block);
  window->editors().bindEvent(
      100013, [](EditorEventArgs& a) { a.handled = 1; }, 1);
  window->editors().bindEvent(
      kEventKeyDown, [](EditorEventArgs& a) { a.handled = 1; }, 3);
  QTest::keyClicks(window.component(), "k");
  EXPECT_EQ(window.text(), "k" + block);
}

TEST_F(EditorEventsTest, InsertTextAtPositionZeroInsertsAtTheCaret) {
  window.editor().setText("abcd");
  window.editor().gotoPos(2);
  window.editor().insertText("中", kAtCaret);
  EXPECT_EQ(window.text(), "ab中cd");
  window.editor().insertText("x", 1);
  EXPECT_EQ(window.text(), "axb中cd");
  const ScintillaEditor& ed = window.editor();
  EXPECT_EQ(ed.textRange(2, ed.length()), "b中cd");
  EXPECT_EQ(ed.textRange(3, 3), "");
}
