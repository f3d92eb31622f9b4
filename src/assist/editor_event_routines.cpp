/*
 * Turns one editor's events into calls on completion, tips and the line marker. The key routines
 * work as a pair through the shared edit range: key-down notes the caret's line, and key-up
 * compares it with the caret's line after the edit to learn which lines an undo or redo touched.
 * Selection changes write the same range.
 */
#include "assist/editor_event_routines.h"

#include <Qsci/qsciscintillabase.h>

#include <QMetaObject>

#include "editor/editor_events.h"
#include "editor/editor_registry.h"
#include "editor/highlighter.h"
#include "editor/marker_numbers.h"
#include "editor/reindent.h"
#include "editor/virtual_keys.h"
#include "project/line_marker.h"
#include "project/tab_documents.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

constexpr int kUpdateSelectionOnly = 2;  // SC_UPDATE_SELECTION

}  // namespace

EditorEventRoutines::EditorEventRoutines(const Parts& parts, const ScintillaEditor& editor)
    : parts_(parts), editor_(editor.clone()) {}

// The routines capture this object by pointer, so it must stay alive and in place while the
// bindings are in use.
void EditorEventRoutines::bindTo(EditorRegistry& editors, int editorIndex) {
  editors.bindEvent(kEventCharAdded, EventRoutine::of<CharAdded>([this](CharAdded& added) {
                      parts_.completion->updateCompletionList(added.character);
                      added.handled = added.character;
                    }),
                    editorIndex);
  editors.bindEvent(kEventKeyUp, EventRoutine::of<KeyUp>([this](KeyUp& key) {
                      key.handled = onEditorKeyUp(key.virtualKey) == 1;
                    }),
                    editorIndex);
  editors.bindEvent(kEventKeyDown, EventRoutine::of<KeyDown>([this](KeyDown& key) {
                      key.handled = onEditorKeyDown(key.virtualKey) == 1;
                    }),
                    editorIndex);
  editors.bindEvent(kEventChunkLoaded,
                    EventRoutine::of<ChunkLoaded>([this](ChunkLoaded&) { clearLineMarkers(); }), editorIndex);
  editors.bindEvent(kEventUpdateUi, EventRoutine::of<UpdateUi>([this](UpdateUi& update) {
                      onSelectionChanged(update.updated);
                    }),
                    editorIndex);
  editors.bindEvent(kEventKillFocus, EventRoutine::of<FocusLost>([this](FocusLost&) { onEditorFocusLost(); }),
                    editorIndex);
  editors.bindEvent(kEventLeftButtonUp, EventRoutine::of<LeftButtonUp>([this](LeftButtonUp& click) {
                      click.handled = onEditorClicked() == 1;
                    }),
                    editorIndex);
  editors.bindEvent(kEventDwell, EventRoutine::of<Dwell>([this](Dwell& dwell) {
                      // A mark's message wins over the keyword tip on the same word.
                      if (parts_.markTip && parts_.markTip(dwell.position, dwell.end)) return;
                      parts_.keywordTip->showKeywordTip(dwell.position, dwell.end);
                    }),
                    editorIndex);
}

bool EditorEventRoutines::tabIsOpen() const { return parts_.tabs->currentTab() >= 1; }

int EditorEventRoutines::onEditorKeyDown(int key) {
  if (!tabIsOpen()) return 0;
  CodeCompletion& completion = *parts_.completion;
  // Keys that reach the editor during a composition belong to the input
  // method (choosing, committing, cancelling), never to the list.
  if (completion.composing()) return 0;
  if (completion.anyListVisible() && key != kVkDown) completion.hideLists();
  if (key == kVkControl) {
    ctrlHeld_ = true;
    parts_.editRange->firstLine = editor_.currentLine();
  } else if (key == kVkBackspace) {
    parts_.editRange->firstLine = editor_.currentLine();
  }
  if (key == kVkDown && completion.systemListVisible()) {
    completion.focusSystemList();
    return 1;
  }
  return 0;
}

int EditorEventRoutines::onEditorKeyUp(int key) {
  if (!tabIsOpen()) return 1;
  EditRange& range = *parts_.editRange;
  sptr caretLine = editor_.currentLine();
  // Paste and cut leave firstLine at the caret's line after the edit, one end of the range a
  // following undo compares with.
  if (ctrlHeld_ && (key == kVkV || key == kVkX)) {
    range.lastLine = key == kVkV ? caretLine : range.firstLine;
    range.firstLine = caretLine;
  }
  if (ctrlHeld_ && key == kVkV) ctrlHeld_ = false;
  if (ctrlHeld_ && (key == kVkZ || key == kVkY)) {
    // firstLine holds the caret's line before the undo or redo. With firstLine 15 and the caret
    // now on 10, the range becomes 10 to 15; a redo back to 15 yields the same lines.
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
    // Key-down of Z or Y stores no line, so the next undo or redo in the same Ctrl press compares
    // with this one.
    range.firstLine = caretLine;
  }
  if (key == kVkBackspace) parts_.completion->updateCompletionList(0);
  return 1;
}

void EditorEventRoutines::onSelectionChanged(int updated) {
  // The flags must equal the selection flag exactly: an update that also reports changed content
  // (2 + 1 = 3) is ignored.
  if (!tabIsOpen() || updated != kUpdateSelectionOnly || editor_.selectedText().empty()) return;
  sptr start = 0;
  sptr end = 0;
  editor_.getSelection(start, end);
  *parts_.editRange = {editor_.lineFromPosition(start), editor_.lineFromPosition(end)};
}

void EditorEventRoutines::onEditorFocusLost() {
  // Focus also leaves the editor when it passes to the list itself; hiding then would close the
  // list just entered.
  if (!parts_.completion->listHasFocus()) parts_.completion->hideLists();
}

int EditorEventRoutines::onEditorClicked() {
  if (!tabIsOpen()) return 0;
  LineMarker* marker = parts_.lineMarker ? parts_.lineMarker() : nullptr;
  // A marker on line 0 is never removed by a click.
  if (marker && editor_.currentLine() != marker->lastMarkedLine() && marker->lastMarkedLine() > 0) {
    // A handle stays with its marker when edits above move the line, which a stored line number
    // would not.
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
  // Runs at once on the window's own thread and is queued from another; a queued call is dropped
  // if the window is destroyed first.
  QMetaObject::invokeMethod(window,
                            [window] { window->SendScintilla(Sci::SCI_MARKERDELETEALL, kLineMarker); });
}

}  // namespace tovaro
