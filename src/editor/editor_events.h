// Editor event ids, the Windows message numbers the editor's procedures
// receive, and the records that carry a notification or a message to them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace tovaro {

// Event ids of the editor instance table; routines are bound with bindEvent.
enum EditorEventId : int {
  kEventCharAdded = 100001,     // (handled, character code)
  kEventUpdateUi = 100002,      // (updated flags)
  kEventMarginClick = 100003,   // (modifiers, position, margin)
  kEventDwell = 100004,         // (position, x, y, 0 start / 1 end)
  kEventLeftButtonUp = 100005,  // (handled, wParam, lParam)
  kEventRightButtonDown = 100006,
  kEventCallTipClick = 100007,  // (position)
  kEventKeyDown = 100008,       // (handled, virtual key, lParam)
  kEventKeyUp = 100009,
  kEventChunkLoaded = 100010,  // (editorIndex)
  kEventKillFocus = 100011,    // ()
  kEventSetFocus = 100012,     // ()
};
constexpr int kFirstEditorEvent = kEventCharAdded;
constexpr int kEditorEventCount = 12;

// The arguments of an event routine. `handled` starts at 0; a routine that
// sets it to 1 swallows the message that raised the event. `values` hold the
// event's other arguments in the order listed above.
struct EditorEventArgs {
  int handled = 0;
  std::array<std::intptr_t, 4> values{};
};
using EventRoutine = std::function<void(EditorEventArgs&)>;

// Windows message numbers, as the editor's window procedure receives them.
enum WindowMessage : unsigned {
  kWmSetFocus = 0x0007,
  kWmKillFocus = 0x0008,
  kWmContextMenu = 0x007B,
  kWmKeyDown = 0x0100,
  kWmKeyUp = 0x0101,
  kWmLeftButtonDown = 0x0201,
  kWmLeftButtonUp = 0x0202,
  kWmRightButtonDown = 0x0204,
  kWmRightButtonUp = 0x0205,
};

// Mouse-message key flags (wParam of the mouse messages).
enum MouseKeyFlag : unsigned { kMkLeftButton = 1, kMkRightButton = 2, kMkShift = 4, kMkControl = 8 };

// A key, mouse or focus message of the component window. Keys carry a
// Windows virtual-key code in wParam; mouse messages carry the key flags in
// wParam and the position as (y << 16) | x in lParam.
struct EditorMessage {
  unsigned message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

// Notification codes of the component (SCN_*), the ones routed to the host.
enum NotificationCode : int {
  kScnCharAdded = 2001,
  kScnUpdateUi = 2007,
  kScnMarginClick = 2010,
  kScnDwellStart = 2016,
  kScnDwellEnd = 2017,
  kScnCallTipClick = 2021,
};

// A notification of the component to its host, with the fields its code uses.
struct EditorNotification {
  int code = 0;
  int position = 0;
  int ch = 0;
  int modifiers = 0;
  int updated = 0;
  int margin = 0;
  int x = 0;
  int y = 0;
};

}  // namespace tovaro
