// The editor's events, one record each. The editor's router makes them from
// the component's notifications and its key, mouse and focus events, and
// passes them to the editor's features in order (editor/editor_feature.h).
// The events numbered 100001-100012 are those routines are bound to with
// bindEvent; a key event carries the Qt key and its Windows virtual-key code
// (the routines' rules are written with those codes).
#pragma once

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <functional>
#include <utility>

namespace tovaro {

using sptr = std::intptr_t;

// Event ids of the routine table; routines are bound with bindEvent.
enum EditorEventId : int {
  kEventCharAdded = 100001,
  kEventUpdateUi = 100002,
  kEventMarginClick = 100003,
  kEventDwell = 100004,
  kEventLeftButtonUp = 100005,
  kEventRightButtonDown = 100006,
  kEventCallTipClick = 100007,
  kEventKeyDown = 100008,
  kEventKeyUp = 100009,
  kEventChunkLoaded = 100010,
  kEventKillFocus = 100011,
  kEventSetFocus = 100012,
};
constexpr int kFirstEditorEvent = kEventCharAdded;
constexpr int kEditorEventCount = 12;

// A key or mouse event that a feature can swallow: with `handled` set, no
// feature after it and not the component sees it.
struct Swallowable {
  bool handled = false;
};

// A character was typed (SCN_CHARADDED); Enter with CR LF line ends gives 13,
// then 10. `line` is the caret's line when the notification came (after
// Enter, the new line). `handled` is what the notification answers (the
// bound routine's value); it stops nothing.
struct CharAdded {
  static constexpr int kId = kEventCharAdded;
  int character = 0;
  sptr line = 0;
  int handled = 0;
};

// Content or selection changed (SCN_UPDATEUI) with the component's flags.
struct UpdateUi {
  static constexpr int kId = kEventUpdateUi;
  int updated = 0;
};

// A click in a margin (SCN_MARGINCLICK); modifiers are the component's
// (SCMOD_SHIFT, SCMOD_CTRL, ...).
struct MarginClick {
  static constexpr int kId = kEventMarginClick;
  int modifiers = 0;
  sptr position = 0;
  int margin = 0;
};

// The mouse rested (SCN_DWELLSTART) or moved on (SCN_DWELLEND, `end`).
struct Dwell {
  static constexpr int kId = kEventDwell;
  sptr position = 0;
  int x = 0;
  int y = 0;
  bool end = false;
};

// A click on a call tip (SCN_CALLTIPCLICK).
struct CallTipClick {
  static constexpr int kId = kEventCallTipClick;
  sptr position = 0;
};

// Text was inserted or deleted (SCN_MODIFIED with SC_MOD_INSERTTEXT or
// SC_MOD_DELETETEXT; style and marker changes are no text change). Not an
// event of the routine table.
struct TextModified {
  sptr position = 0;
  int modificationType = 0;
  sptr length = 0;
  sptr linesAdded = 0;
};

// The document came back to its save point (SCN_SAVEPOINTREACHED): opened,
// saved, or undone back to what is on disk. Not an event of the routine table.
struct SavePointReached {};

// A mouse button over the text area: the buttons held after the event, the
// modifiers and the point in the viewport.
struct MouseButton : Swallowable {
  Qt::MouseButtons buttons;
  Qt::KeyboardModifiers modifiers;
  QPoint position;
};
struct LeftButtonDown : MouseButton {};
struct LeftButtonUp : MouseButton {
  static constexpr int kId = kEventLeftButtonUp;
};
struct RightButtonDown : MouseButton {
  static constexpr int kId = kEventRightButtonDown;
};
// The component's context menu is asked for (right click or the Menu key).
struct ContextMenu : Swallowable {};

// A key of the component. `virtualKey` is the Windows code of `key`
// (Backspace 8, Enter 13, Control 0x11, Down 40, V 0x56; 0 for a key
// without one; see editor/virtual_keys.h).
struct KeyEvent : Swallowable {
  Qt::Key key = Qt::Key_unknown;
  int virtualKey = 0;
  Qt::KeyboardModifiers modifiers;
  bool autoRepeat = false;
};
struct KeyDown : KeyEvent {
  static constexpr int kId = kEventKeyDown;
};
struct KeyUp : KeyEvent {
  static constexpr int kId = kEventKeyUp;
};

// A chunk of a long document was appended to the editor numbered `editorIndex`.
struct ChunkLoaded {
  static constexpr int kId = kEventChunkLoaded;
  int editorIndex = 0;
};

struct FocusLost {
  static constexpr int kId = kEventKillFocus;
};
struct FocusGained {
  static constexpr int kId = kEventSetFocus;
};

// A routine of the routine table, made for one event's record:
// EventRoutine::of<KeyDown>([](KeyDown& key) { ... }).
class EventRoutine {
 public:
  EventRoutine() = default;
  template <class Event>
  static EventRoutine of(std::function<void(Event&)> routine) {
    EventRoutine made;
    made.eventId_ = Event::kId;
    made.call_ = [routine = std::move(routine)](void* event) { routine(*static_cast<Event*>(event)); };
    return made;
  }

  // The id of the event whose record the routine takes; 0 for none.
  int eventId() const { return eventId_; }
  explicit operator bool() const { return static_cast<bool>(call_); }
  // Runs the routine when it was made for this event.
  template <class Event>
  void operator()(Event& event) const {
    if (call_ && eventId_ == Event::kId) call_(&event);
  }

 private:
  int eventId_ = 0;
  std::function<void(void*)> call_;
};

}  // namespace tovaro
