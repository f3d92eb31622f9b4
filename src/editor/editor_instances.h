// The editor instance table: one entry per created editor, numbered from 1
// (the visible editor is 1, the hidden scratch editor 2). Every procedure and
// callback of the editor finds its editor here. The table only grows while
// the editors live; releaseEditors() empties it when they go away.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_events.h"
#include "editor/scintilla_editor.h"

namespace tovaro {

struct EditorInstance;

// The host procedure sees every notification of the component; it returns
// the notification's result (the `handled` of a character event).
using HostProcedure = std::function<int(EditorInstance&, const EditorNotification&)>;
// The window procedure sees the component's key, mouse and focus messages
// before the component does; true swallows the message.
using WindowProcedure = std::function<bool(EditorInstance&, const EditorMessage&)>;
// Sets the structure (fold levels) of lines first..last of a text that was
// just set or loaded.
using LineStructureCallback = std::function<void(int editorIndex, sptr firstLine, sptr lastLine)>;
// Keeps `rest`, the part of a text of more than 1000 lines after its first
// 1001 lines (which the editor shows), for later loading; returns the last
// line left in the editor.
using SplitLongTextCallback = std::function<sptr(int editorIndex, std::string rest)>;
// Loads the next chunk of a long document, or all of its rest (margin click
// on the more-text line, with Shift for all).
using NextChunkCallback = std::function<void(int editorIndex, bool wholeRest)>;

// The not yet loaded rest of a long document, per component document.
struct DeferredText {
  std::string utf8;
  sptr document = 0;
};

struct EditorInstance {
  QPointer<QWidget> parent;
  QPointer<QsciScintillaBase> window;
  int editorIndex = 0;
  std::vector<EventRoutine> routines = std::vector<EventRoutine>(kEditorEventCount);
  StyleCallback styleCallback;
  ScintillaEditor objectCopy;
  int chunkSize = 0;  // 0: unset, read as 1000
  std::vector<DeferredText> deferredTexts;
  int moreTextMarkerHandle = 0;
  int scratchEditor = 0;  // 0: none

  // Behaviour installed by the subsystems; the defaults raise the events.
  HostProcedure hostProcedure;
  WindowProcedure windowProcedure;
  LineStructureCallback setLoadedStructure;
  SplitLongTextCallback splitLongText;
  NextChunkCallback requestNextChunk;
};

std::deque<EditorInstance>& editorInstances();
// nullptr outside 1..count.
EditorInstance* editorInstance(int editorIndex);
// The first entry whose component is `window` / whose host is `parent`.
EditorInstance* editorInstanceForWindow(const QsciScintillaBase* window);
EditorInstance* editorInstanceForParent(const QWidget* parent);

// The editor objects by editorIndex (1-based through editorObject).
std::vector<ScintillaEditor>& editorObjects();
ScintillaEditor* editorObject(int editorIndex);

// The caret line recorded by the procedures, shared by all editors.
extern sptr lastCaretLine;

// Ignores ids outside 100001-100012 and indexes outside 1..count.
void bindEvent(int eventId, EventRoutine routine, int editorIndex);
// Calls the bound routine, if any; returns args.handled.
int raiseEvent(EditorInstance& entry, int eventId, EditorEventArgs& args);

void setScratchEditor(int editorIndex, int scratchIndex);
void setChunkSize(int editorIndex, int characters);
// 1000 outside 1..count; an unset size becomes 1000.
int chunkSize(int editorIndex);

// The deferred rest of `document` in editor `editorIndex`; empty when none.
std::string deferredTextOf(int editorIndex, sptr document);

// What the procedures do when no subsystem replaced them: raise the events
// of the table for the notification or message.
int raiseHostEvents(EditorInstance& entry, const EditorNotification& notification);
bool raiseWindowEvents(EditorInstance& entry, const EditorMessage& message);

// Empties the table and the object list (the editors are going away).
void releaseEditors();

}  // namespace tovaro
