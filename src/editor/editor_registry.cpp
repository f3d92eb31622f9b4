#include "editor/editor_registry.h"

#include "editor/document_state.h"
#include "editor/editor_router.h"
#include "editor/host_procedure.h"
#include "editor/input_composition.h"
#include "editor/window_procedure.h"

namespace tovaro {

EditorInstance::~EditorInstance() { delete router.data(); }

EditorInstance& EditorRegistry::create(QWidget* parent, StyleCallback styleCallback, bool hidden) {
  auto* window = new QsciScintillaBase(parent);
  window->setGeometry(parent->rect());
  window->setVisible(!hidden);

  auto entry = std::make_unique<EditorInstance>();
  entry->editorIndex = count() + 1;
  entry->editor = ScintillaEditor(window);
  entry->styleCallback = std::move(styleCallback);
  entry->hostProcedure = parentWindowProc;
  entry->windowProcedure = editorWindowProc;
  entry->router = new EditorRouter(window, *entry);
  new InputComposition(window);
  entries_.push_back(std::move(entry));
  return *entries_.back();
}

EditorInstance* EditorRegistry::at(int editorIndex) const {
  if (editorIndex < 1 || editorIndex > count()) return nullptr;
  return entries_[static_cast<size_t>(editorIndex - 1)].get();
}

void EditorRegistry::bindEvent(int eventId, EventRoutine routine, int editorIndex) {
  EditorInstance* entry = at(editorIndex);
  if (!entry || eventId < kFirstEditorEvent || eventId >= kFirstEditorEvent + kEditorEventCount) return;
  entry->routines[static_cast<size_t>(eventId - kFirstEditorEvent)] = std::move(routine);
}

EditorInstance* editorEntry(const QsciScintillaBase* window) { return EditorRouter::entryOf(window); }

EditorInstance* editorEntry(const ScintillaEditor& ed) { return editorEntry(ed.window()); }

int raiseEvent(EditorInstance& entry, int eventId, EditorEventArgs& args) {
  if (eventId < kFirstEditorEvent || eventId >= kFirstEditorEvent + kEditorEventCount) return args.handled;
  // Copied: a routine may rebind its own slot while it runs.
  EventRoutine routine = entry.routines[static_cast<size_t>(eventId - kFirstEditorEvent)];
  if (routine) routine(args);
  return args.handled;
}

std::string deferredTextOf(const ScintillaEditor&, sptr document) {
  DocumentState* state = documentState(document);
  return state ? state->deferredRest : std::string();
}

int raiseHostEvents(EditorInstance& entry, const EditorNotification& n) {
  EditorEventArgs args;
  switch (n.code) {
    case kScnCharAdded:
      args.values = {n.ch};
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
    case kWmLeftButtonUp:
      eventId = kEventLeftButtonUp;
      break;
    case kWmRightButtonDown:
      eventId = kEventRightButtonDown;
      break;
    case kWmKeyDown:
      eventId = kEventKeyDown;
      break;
    case kWmKeyUp:
      eventId = kEventKeyUp;
      break;
    case kWmKillFocus:
      eventId = kEventKillFocus;
      break;
    case kWmSetFocus:
      eventId = kEventSetFocus;
      break;
    default:
      return false;
  }
  EditorEventArgs args;
  bool takesArguments = eventId != kEventKillFocus && eventId != kEventSetFocus;
  if (takesArguments) args.values = {static_cast<std::intptr_t>(m.wParam), m.lParam};
  return raiseEvent(entry, eventId, args) == 1 && takesArguments;
}

}  // namespace tovaro
