// The editor's events: key, mouse and focus events of the real component
// reach the bound routines as their records (keys with their Qt key and
// Windows code), notifications raise their events, a routine can swallow a
// key, and features see each event in their order.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>

#include "editor/document_text.h"
#include "editor/editor_feature.h"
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
    using V = std::vector<std::intptr_t>;
    bindRecorder<CharAdded>([](CharAdded& e) { return V{e.character}; });
    bindRecorder<UpdateUi>([](UpdateUi& e) { return V{e.updated}; });
    bindRecorder<MarginClick>([](MarginClick& e) { return V{e.modifiers, e.position, e.margin}; });
    bindRecorder<Dwell>([](Dwell& e) { return V{e.position, e.x, e.y, e.end}; });
    bindRecorder<LeftButtonUp>([](LeftButtonUp& e) { return mouseValues(e); });
    bindRecorder<RightButtonDown>([](RightButtonDown& e) { return mouseValues(e); });
    bindRecorder<CallTipClick>([](CallTipClick& e) { return V{e.position}; });
    bindRecorder<KeyDown>([this](KeyDown& e) {
      if (e.virtualKey == swallowKey) e.handled = true;
      return V{e.virtualKey, e.key};
    });
    bindRecorder<KeyUp>([](KeyUp& e) { return V{e.virtualKey, e.key}; });
    bindRecorder<ChunkLoaded>([](ChunkLoaded& e) { return V{e.editorIndex}; });
    bindRecorder<FocusLost>([](FocusLost&) { return V{}; });
    bindRecorder<FocusGained>([](FocusGained&) { return V{}; });
  }

  // Binds a routine to Event's id that records the values `values` reads.
  template <class Event>
  void bindRecorder(std::function<std::vector<std::intptr_t>(Event&)> values) {
    window->editors().bindEvent(Event::kId, EventRoutine::of<Event>([this, values](Event& event) {
                                  raised.push_back({Event::kId, values(event)});
                                }),
                                1);
  }
  // Buttons held after the event, modifiers, x, y.
  static std::vector<std::intptr_t> mouseValues(const MouseButton& e) {
    return {static_cast<std::intptr_t>(e.buttons.toInt()), static_cast<std::intptr_t>(e.modifiers.toInt()),
            e.position.x(), e.position.y()};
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

TEST_F(EditorEventsTest, KeysReachTheRoutinesWithTheirQtKeyAndVirtualKeyCode) {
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
    EXPECT_EQ(only(kEventKeyDown).back().values[1], k.key);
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
  using V = std::vector<std::intptr_t>;
  // The button is already up; Control is held; the point in the viewport.
  EXPECT_EQ(only(kEventLeftButtonUp)[0].values, (V{Qt::NoButton, Qt::ControlModifier, 120, 7}));

  // Sent directly: a platform right click would also open the component's menu.
  QMouseEvent rightPress(QEvent::MouseButtonPress, QPointF(30, 4), viewport->mapToGlobal(QPointF(30, 4)),
                         Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &rightPress);
  ASSERT_EQ(only(kEventRightButtonDown).size(), 1u);
  EXPECT_EQ(only(kEventRightButtonDown)[0].values, (V{Qt::RightButton, Qt::NoModifier, 30, 4}));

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

// A feature attached at the editing keys' place comes after them and before
// the bound routines: a key it swallows reaches neither a routine nor the
// component, and it sees every key and typed character.
class KeyRecorder : public EditorFeature {
 public:
  void onKeyDown(KeyDown& key) override {
    keys.push_back(key.key);
    key.handled = key.key == Qt::Key_Q;
  }
  void onKeyUp(KeyUp& key) override { keys.push_back(key.key); }
  void onCharAdded(CharAdded& added) override { characters.push_back(added.character); }
  std::vector<int> keys;
  std::vector<int> characters;
};

TEST_F(EditorEventsTest, AFeatureSeesEventsAtItsPlaceInTheOrder) {
  KeyRecorder recorder;
  attachFeature(*window->editors().at(1), FeatureOrder::EditingKeys, recorder);
  QTest::keyClicks(window.component(), "qw");
  EXPECT_EQ(window.text(), "w");
  EXPECT_EQ(recorder.keys, (std::vector<int>{Qt::Key_Q, Qt::Key_Q, Qt::Key_W, Qt::Key_W}));
  EXPECT_EQ(only(kEventKeyDown).size(), 1u);
  EXPECT_EQ(recorder.characters, (std::vector<int>{'w'}));
  // Backspace in an indentation is swallowed by the editing keys before it.
  setDocumentText(window.editor(), "a\r\n  b");
  window.editor().gotoPos(5);
  recorder.keys.clear();
  QTest::keyClick(window.component(), Qt::Key_Backspace);
  EXPECT_EQ(window.text(), "ab");
  EXPECT_EQ(recorder.keys, (std::vector<int>{}));
}

TEST_F(EditorEventsTest, ASecondBindingReplacesTheFirstAndAWrongRecordIsRefused) {
  int first = 0;
  int second = 0;
  EditorRegistry& editors = window->editors();
  editors.bindEvent(kEventKeyDown, EventRoutine::of<KeyDown>([&](KeyDown&) { ++first; }), 1);
  editors.bindEvent(kEventKeyDown, EventRoutine::of<KeyDown>([&](KeyDown&) { ++second; }), 1);
  // A routine made for key releases is no key-down routine.
  editors.bindEvent(kEventKeyDown, EventRoutine::of<KeyUp>([](KeyUp& key) { key.handled = true; }), 1);
  QTest::keyClicks(window.component(), "k");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(window.text(), "k");
}

TEST_F(EditorEventsTest, SetDocumentTextColoursAndSetsFoldLevelsThroughTheEntrysCallbacks) {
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
  auto swallow = EventRoutine::of<KeyDown>([](KeyDown& key) { key.handled = true; });
  window->editors().bindEvent(100013, swallow, 1);
  window->editors().bindEvent(kEventKeyDown, swallow, 3);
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
