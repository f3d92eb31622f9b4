#include "assist/editor_event_routines.h"

#include <Qsci/qsciscintillabase.h>

#include <QMetaObject>

#include "editor/editor_events.h"
#include "editor/editor_registry.h"
#include "editor/highlighter.h"
#include "editor/reindent.h"
#include "project/line_marker.h"
#include "project/tab_documents.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

constexpr int kKeyBackspace = 8;
constexpr int kKeyControl = 0x11;
constexpr int kKeyDown = 40;
constexpr int kKeyV = 0x56;
constexpr int kKeyX = 0x58;
constexpr int kKeyY = 0x59;
constexpr int kKeyZ = 0x5A;
constexpr int kUpdateSelectionOnly = 2;  // SC_UPDATE_SELECTION

int keyOf(const EditorEventArgs& args) { return static_cast<int>(args.values[0]); }

}  // namespace

EditorEventRoutines::EditorEventRoutines(const Parts& parts, const ScintillaEditor& editor)
    : parts_(parts), editor_(editor.clone()) {}

void EditorEventRoutines::bindTo(EditorRegistry& editors, int editorIndex) {
  editors.bindEvent(
      kEventCharAdded,
      [this](EditorEventArgs& args) {
        int ch = static_cast<int>(args.values[0]);
        parts_.completion->updateCompletionList(ch);
        args.handled = ch;
      },
      editorIndex);
  editors.bindEvent(
      kEventKeyUp, [this](EditorEventArgs& args) { args.handled = onEditorKeyUp(keyOf(args)); }, editorIndex);
  editors.bindEvent(
      kEventKeyDown, [this](EditorEventArgs& args) { args.handled = onEditorKeyDown(keyOf(args)); },
      editorIndex);
  editors.bindEvent(
      kEventChunkLoaded, [this](EditorEventArgs&) { clearLineMarkers(); }, editorIndex);
  editors.bindEvent(
      kEventUpdateUi, [this](EditorEventArgs& args) { onSelectionChanged(static_cast<int>(args.values[0])); },
      editorIndex);
  editors.bindEvent(
      kEventKillFocus, [this](EditorEventArgs&) { onEditorFocusLost(); }, editorIndex);
  editors.bindEvent(
      kEventLeftButtonUp, [this](EditorEventArgs& args) { args.handled = onEditorClicked(); }, editorIndex);
  editors.bindEvent(
      kEventDwell,
      [this](EditorEventArgs& args) {
        // A mark's message wins over the keyword tip on the same word.
        if (parts_.markTip && parts_.markTip(args.values[0], args.values[3] == 1)) return;
        parts_.keywordTip->showKeywordTip(args.values[0], args.values[3] == 1);
      },
      editorIndex);
}

bool EditorEventRoutines::tabIsOpen() const { return parts_.tabs->currentTab() >= 1; }

int EditorEventRoutines::onEditorKeyDown(int key) {
  if (!tabIsOpen()) return 0;
  CodeCompletion& completion = *parts_.completion;
  // Keys that reach the editor during a composition belong to the input
  // method (choosing, committing, cancelling), never to the list.
  if (completion.composing()) return 0;
  if (completion.anyListVisible() && key != kKeyDown) completion.hideLists();
  if (key == kKeyControl) {
    ctrlHeld_ = true;
    parts_.editRange->firstLine = editor_.currentLine();
  } else if (key == kKeyBackspace) {
    parts_.editRange->firstLine = editor_.currentLine();
  }
  if (key == kKeyDown && completion.systemListVisible()) {
    completion.focusSystemList();
    return 1;
  }
  return 0;
}

int EditorEventRoutines::onEditorKeyUp(int key) {
  if (!tabIsOpen()) return 1;
  EditRange& range = *parts_.editRange;
  sptr caretLine = editor_.currentLine();
  if (ctrlHeld_ && (key == kKeyV || key == kKeyX)) {
    range.lastLine = key == kKeyV ? caretLine : range.firstLine;
    range.firstLine = caretLine;
  }
  if (ctrlHeld_ && key == kKeyV) ctrlHeld_ = false;
  if (ctrlHeld_ && (key == kKeyZ || key == kKeyY)) {
    if (caretLine > range.firstLine) {
      range.lastLine = caretLine;
    } else {
      range.lastLine = range.firstLine;
      range.firstLine = caretLine;
    }
    sptr header = outermostFoldHeader(editor_, range.firstLine);
    highlightRange(editor_, editor_.lineIndentPosition(header), editor_.lineEndPosition(range.lastLine));
    // The structure of the lines, not their text: an indentation written
    // now would be an edit of its own and take the redo away.
    setFoldLevels(editor_, header, range.lastLine);
    range.firstLine = caretLine;
  }
  if (key == kKeyBackspace) parts_.completion->updateCompletionList(0);
  return 1;
}

void EditorEventRoutines::onSelectionChanged(int updated) {
  if (!tabIsOpen() || updated != kUpdateSelectionOnly || editor_.selectedText().empty()) return;
  sptr start = 0;
  sptr end = 0;
  editor_.getSelection(start, end);
  *parts_.editRange = {editor_.lineFromPosition(start), editor_.lineFromPosition(end)};
}

void EditorEventRoutines::onEditorFocusLost() {
  if (!parts_.completion->listHasFocus()) parts_.completion->hideLists();
}

int EditorEventRoutines::onEditorClicked() {
  if (!tabIsOpen()) return 0;
  LineMarker* marker = parts_.lineMarker ? parts_.lineMarker() : nullptr;
  // A marker on line 0 is never removed by a click.
  if (marker && editor_.currentLine() != marker->lastMarkedLine() && marker->lastMarkedLine() > 0) {
    editor_.send(Sci::SCI_MARKERDELETEHANDLE, static_cast<std::uintptr_t>(marker->lastMarkerHandle()));
    marker->forgetMarkedLine();
  }
  parts_.completion->hideLists();
  parts_.completion->clearListFocus();
  return 0;
}

void EditorEventRoutines::clearLineMarkers() {
  QsciScintillaBase* window = editor_.window();
  if (!window) return;
  QMetaObject::invokeMethod(window, [window] { window->SendScintilla(Sci::SCI_MARKERDELETEALL, 0); });
}

}  // namespace tovaro
