/*
 * Holds two program-wide tables, the entries and the editor objects, both looked up by a number
 * that starts at 1, and turns notifications and window messages into calls of bound routines.
 * raiseHostEvents and raiseWindowEvents pack the fields into args.values in a fixed order for each
 * event; raiseEvent then picks the routine by event id. releaseEditors empties both tables and
 * resets the shared caret line.
 */
#include "editor/editor_instances.h"

namespace tovaro {

sptr lastCaretLine = 0;

std::deque<EditorInstance>& editorInstances() {
  // A deque leaves its elements in place when one is added at the end, so entry pointers from the
  // lookups below survive growth, though not releaseEditors.
  static std::deque<EditorInstance> table;
  return table;
}

EditorInstance* editorInstance(int editorIndex) {
  auto& table = editorInstances();
  if (editorIndex < 1 || editorIndex > static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<size_t>(editorIndex - 1)];
}

EditorInstance* editorInstanceForWindow(const QsciScintillaBase* window) {
  for (auto& entry : editorInstances())
    if (entry.window == window) return &entry;
  return nullptr;
}

EditorInstance* editorInstanceForParent(const QWidget* parent) {
  for (auto& entry : editorInstances())
    if (entry.parent == parent) return &entry;
  return nullptr;
}

std::vector<ScintillaEditor>& editorObjects() {
  // A vector may move its elements as it grows, so a pointer from editorObject holds only until
  // the next editor object is added.
  static std::vector<ScintillaEditor> objects;
  return objects;
}

ScintillaEditor* editorObject(int editorIndex) {
  auto& objects = editorObjects();
  if (editorIndex < 1 || editorIndex > static_cast<int>(objects.size())) return nullptr;
  return &objects[static_cast<size_t>(editorIndex - 1)];
}

void bindEvent(int eventId, EventRoutine routine, int editorIndex) {
  EditorInstance* entry = editorInstance(editorIndex);
  if (!entry || eventId < kFirstEditorEvent || eventId >= kFirstEditorEvent + kEditorEventCount) return;
  // The slot is the distance from the first id: 100008 goes to slot 7. An empty routine unbinds
  // the event.
  entry->routines[static_cast<size_t>(eventId - kFirstEditorEvent)] = std::move(routine);
}

int raiseEvent(EditorInstance& entry, int eventId, EditorEventArgs& args) {
  if (eventId < kFirstEditorEvent || eventId >= kFirstEditorEvent + kEditorEventCount) return args.handled;
  // Copied: a routine may rebind its own slot while it runs.
  EventRoutine routine = entry.routines[static_cast<size_t>(eventId - kFirstEditorEvent)];
  if (routine) routine(args);
  return args.handled;
}

void setScratchEditor(int editorIndex, int scratchIndex) {
  if (EditorInstance* entry = editorInstance(editorIndex)) entry->scratchEditor = scratchIndex;
}

void setChunkSize(int editorIndex, int characters) {
  if (EditorInstance* entry = editorInstance(editorIndex)) entry->chunkSize = characters;
}

int chunkSize(int editorIndex) {
  EditorInstance* entry = editorInstance(editorIndex);
  if (!entry) return 1000;
  // The default is written back, so from the first read on the entry itself holds 1000.
  if (entry->chunkSize == 0) entry->chunkSize = 1000;
  return entry->chunkSize;
}

// Returns a copy of the first match. An unknown editor and a document with no rest both give an
// empty string, so callers cannot tell them apart.
std::string deferredTextOf(int editorIndex, sptr document) {
  EditorInstance* entry = editorInstance(editorIndex);
  if (!entry) return std::string();
  for (const DeferredText& deferred : entry->deferredTexts)
    if (deferred.document == document) return deferred.utf8;
  return std::string();
}

int raiseHostEvents(EditorInstance& entry, const EditorNotification& n) {
  EditorEventArgs args;
  switch (n.code) {
    case kScnCharAdded:
      args.values = {n.ch};
      // Only a typed character answers with its routine's value; the other notifications return 0
      // whatever their routine leaves in args.
      return raiseEvent(entry, kEventCharAdded, args);
    case kScnUpdateUi:
      args.values = {n.updated};
      raiseEvent(entry, kEventUpdateUi, args);
      return 0;
    case kScnMarginClick:
      args.values = {n.modifiers, n.position, n.margin};
      raiseEvent(entry, kEventMarginClick, args);
      return 0;
    case kScnDwellStart:
    case kScnDwellEnd:
      // Both dwell codes share one event id; the fourth value tells them apart, 1 for the end and
      // 0 for the start.
      args.values = {n.position, n.x, n.y, n.code == kScnDwellEnd ? 1 : 0};
      raiseEvent(entry, kEventDwell, args);
      return 0;
    case kScnCallTipClick:
      args.values = {n.position};
      raiseEvent(entry, kEventCallTipClick, args);
      return 0;
    default:
      return 0;
  }
}

bool raiseWindowEvents(EditorInstance& entry, const EditorMessage& m) {
  int eventId = 0;
  switch (m.message) {
    case kWmLeftButtonUp: eventId = kEventLeftButtonUp; break;
    case kWmRightButtonDown: eventId = kEventRightButtonDown; break;
    case kWmKeyDown: eventId = kEventKeyDown; break;
    case kWmKeyUp: eventId = kEventKeyUp; break;
    case kWmKillFocus: eventId = kEventKillFocus; break;
    case kWmSetFocus: eventId = kEventSetFocus; break;
    default: return false;
  }
  EditorEventArgs args;
  bool takesArguments = eventId != kEventKillFocus && eventId != kEventSetFocus;
  if (takesArguments) args.values = {static_cast<std::intptr_t>(m.wParam), m.lParam};
  // Only the exact value 1 swallows a message. Focus messages still run their routine, but are
  // never swallowed.
  return raiseEvent(entry, eventId, args) == 1 && takesArguments;
}

void releaseEditors() {
  editorInstances().clear();
  editorObjects().clear();
  lastCaretLine = 0;
}

}  // namespace tovaro
