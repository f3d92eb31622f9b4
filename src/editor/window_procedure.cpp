#include "editor/window_procedure.h"

#include <Qsci/qsciscintillabase.h>

#include <QPointer>
#include <QTimer>

#include "editor/editor_registry.h"
#include "editor/highlighter.h"
#include "editor/indent_widths.h"
#include "editor/reindent.h"
#include "editor/virtual_keys.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

constexpr sptr kMostLinesRecoloured = 100;

void recolour(EditorInstance& entry, sptr start, sptr end) {
  if (entry.styleCallback) entry.styleCallback(entry.editor, start, end);
}

void reindentFromOutermost(EditorInstance& entry, sptr firstLine, sptr lastLine) {
  reindentRange(entry.editor, outermostFoldHeader(entry.editor, firstLine), lastLine);
}

}  // namespace

void EditingKeys::onContextMenu(ContextMenu& menu) {
  owner_.lastCaretLine = owner_.editor.currentLine();
  menu.handled = true;  // the component's own menu never opens
}

void EditingKeys::onLeftButtonDown(LeftButtonDown&) { owner_.lastCaretLine = owner_.editor.currentLine(); }

void EditingKeys::onLeftButtonUp(LeftButtonUp&) {
  const ScintillaEditor& ed = owner_.editor;
  sptr start = 0;
  sptr end = 0;
  ed.getSelection(start, end);
  sptr startLine = ed.lineFromPosition(start);
  sptr endLine = ed.lineFromPosition(end);
  if (ed.selectedText().empty() || endLine - startLine > kMostLinesRecoloured) return;
  recolour(owner_, ed.positionFromLine(startLine), ed.lineEndPosition(endLine));
  reindentFromOutermost(owner_, startLine, endLine);
}

// Backspace key-down; true swallows it.
bool EditingKeys::backspaceDown() {
  const ScintillaEditor& ed = owner_.editor;
  sptr start = 0;
  sptr end = 0;
  ed.getSelection(start, end);
  if (start != end) {
    recolour(owner_, start, ed.currentPos());
    reindentFromOutermost(owner_, ed.lineFromPosition(start), ed.currentLine());
    return false;
  }
  sptr line = owner_.lastCaretLine;
  std::string before = ed.textRange(ed.lineIndentPosition(line), ed.currentPos());
  std::erase(before, '\t');
  size_t last = before.find_last_not_of(' ');
  if (last != std::string::npos) {
    if (before[last] == '{') ed.setLineIndentation(line, ed.lineIndentation(line) - kBackspaceUnindentStep);
    return false;
  }
  // Only blanks before the caret: the key-up joins the line to the one
  // above. The first line has none above; there the key works as usual.
  if (line == 0) return false;
  pendingJoin_ = true;
  return true;
}

// Backspace key-up; true when it joined the line (and swallows the key).
bool EditingKeys::backspaceUp() {
  const ScintillaEditor& ed = owner_.editor;
  sptr line = owner_.lastCaretLine = ed.currentLine();
  recolour(owner_, ed.lineIndentPosition(line), ed.lineEndPosition(line));
  if (!pendingJoin_) return false;
  pendingJoin_ = false;
  ed.setSelection(ed.currentPos(), ed.lineEndPosition(line - 1));
  ed.replaceSelection(std::string());
  return true;
}

// After a paste the pasted text is in the document only once the component
// has handled the key; recolour a moment later, from the caret line the key
// went down on to the paste's end.
void EditingKeys::recolourAfterPaste() {
  QPointer<QsciScintillaBase> window = owner_.editor.window();
  sptr from = owner_.editor.positionFromLine(owner_.lastCaretLine);
  QTimer::singleShot(10, window, [window, from] {
    if (EditorInstance* current = editorEntry(window))
      recolour(*current, from, visiblePageEnd(current->editor));
  });
}

// One Ctrl+Z undoes a paste with its re-indentation, and an Enter with the
// new line's indentation and the closing line it added.
void EditingKeys::openUndoGroup() {
  if (undoGroupOpen_) return;
  owner_.editor.send(Sci::SCI_BEGINUNDOACTION);
  undoGroupOpen_ = true;
}

void EditingKeys::closeUndoGroup() {
  if (!undoGroupOpen_) return;
  owner_.editor.send(Sci::SCI_ENDUNDOACTION);
  undoGroupOpen_ = false;
}

void EditingKeys::onKeyDown(KeyDown& key) {
  owner_.lastCaretLine = owner_.editor.currentLine();
  // A key held down repeats: each press is a step of its own.
  closeUndoGroup();
  if (key.virtualKey == kVkBackspace) {
    key.handled = backspaceDown();
  } else if (key.virtualKey == kVkControl) {
    control_ = true;
    savedLine_ = owner_.lastCaretLine;
  } else if (key.virtualKey == kVkV && control_) {
    openUndoGroup();
    recolourAfterPaste();
  } else if (key.virtualKey == kVkEnter) {
    openUndoGroup();
  }
}

void EditingKeys::onKeyUp(KeyUp& key) {
  int vk = key.virtualKey;
  if ((vk == kVkV || vk == kVkY || vk == kVkZ) && control_) {
    // After undo and redo only the fold levels: an indentation written now
    // would be an edit of its own and take the redo away.
    if (vk == kVkV)
      reindentEnclosingBlock(owner_.editor, savedLine_, kToDocumentEnd);
    else
      refreshEnclosingFoldLevels(owner_.editor, savedLine_, kToDocumentEnd);
    control_ = false;
    closeUndoGroup();
  } else if (vk == kVkEnter) {
    closeUndoGroup();
  } else if (vk == kVkBackspace) {
    key.handled = backspaceUp();
  }
}

void EditingKeys::onFocusLost(const FocusLost&) {
  closeUndoGroup();  // the key's release goes elsewhere
}

}  // namespace tovaro
