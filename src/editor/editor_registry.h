// The editor registry: one entry per created editor, numbered from 1 (the
// visible editor is 1, the hidden scratch editor 2). An entry owns the
// editor object its procedures work with and the editor's state (bound
// routines, the caret line the procedures record). Whoever creates the editors owns the registry (the main
// window); code that holds only a component or an editor object finds its entry through the component window
// with editorEntry.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_events.h"
#include "editor/scintilla_editor.h"

namespace tovaro {

struct EditorInstance;
class EditorRouter;

// The host procedure sees every notification of the component; it returns
// the notification's result (the `handled` of a character event).
using HostProcedure = std::function<int(EditorInstance&, const EditorNotification&)>;
// The window procedure sees the component's key, mouse and focus messages
// before the component does; true swallows the message.
using WindowProcedure = std::function<bool(EditorInstance&, const EditorMessage&)>;

// The key state of the window procedure between a key's down and up.
struct KeyState {
  bool pendingJoin = false;  // a swallowed Backspace joins the line on key-up
  bool control = false;      // Control went down; cleared by a V, Y or Z key-up
  sptr savedLine = 0;        // the caret line when Control went down
  // A paste or an Enter is under way: what the component inserts and the
  // re-indentation after it are gathered into one undo step, closed at the
  // key's release.
  bool undoGroupOpen = false;
};

struct EditorInstance {
  EditorInstance() = default;
  EditorInstance(const EditorInstance&) = delete;
  EditorInstance& operator=(const EditorInstance&) = delete;
  // Stops routing the component's events to this entry; the component itself
  // belongs to its parent widget.
  ~EditorInstance();

  int editorIndex = 0;
  ScintillaEditor editor;
  std::vector<EventRoutine> routines = std::vector<EventRoutine>(kEditorEventCount);
  StyleCallback styleCallback;
  // The hidden editor that colours the chunks of a long document; null: none,
  // and texts are never cut.
  EditorInstance* scratch = nullptr;
  int chunkSize = 1000;
  // The caret line as the procedures last recorded it.
  sptr lastCaretLine = 0;
  KeyState keys;

  // Behaviour installed at creation; without them the events are raised.
  HostProcedure hostProcedure;
  WindowProcedure windowProcedure;

  QPointer<EditorRouter> router;
};

class EditorRegistry {
 public:
  EditorRegistry() = default;
  EditorRegistry(const EditorRegistry&) = delete;
  EditorRegistry& operator=(const EditorRegistry&) = delete;

  // Creates a component inside `parent`, covering its client area, and its
  // entry with the next number.
  EditorInstance& create(QWidget* parent, StyleCallback styleCallback, bool hidden);
  // nullptr outside 1..count.
  EditorInstance* at(int editorIndex) const;
  int count() const { return static_cast<int>(entries_.size()); }

  // Ignores ids outside 100001-100012 and indexes outside 1..count.
  void bindEvent(int eventId, EventRoutine routine, int editorIndex);

 private:
  std::vector<std::unique_ptr<EditorInstance>> entries_;
};

// The entry of the editor whose component is `window` / `ed`'s; nullptr when
// it has none (or its registry is gone).
EditorInstance* editorEntry(const QsciScintillaBase* window);
EditorInstance* editorEntry(const ScintillaEditor& ed);

// Calls the bound routine, if any; returns args.handled.
int raiseEvent(EditorInstance& entry, int eventId, EditorEventArgs& args);

// The deferred rest of `document` in `ed`'s editor; empty when none.
std::string deferredTextOf(const ScintillaEditor& ed, sptr document);

// What the procedures do when none is installed: raise the events of the
// table for the notification or message.
int raiseHostEvents(EditorInstance& entry, const EditorNotification& notification);
bool raiseWindowEvents(EditorInstance& entry, const EditorMessage& message);

}  // namespace tovaro
