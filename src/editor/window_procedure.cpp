#include "editor/window_procedure.h"

#include <Qsci/qsciscintillabase.h>

#include <QPointer>
#include <QTimer>

#include "editor/editor_registry.h"
#include "editor/highlighter.h"
#include "editor/indent_widths.h"
#include "editor/reindent.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

constexpr std::uintptr_t kVkBackspace = 0x08;
constexpr std::uintptr_t kVkEnter = 0x0D;
constexpr std::uintptr_t kVkControl = 0x11;
constexpr std::uintptr_t kVkV = 0x56;
constexpr std::uintptr_t kVkY = 0x59;
constexpr std::uintptr_t kVkZ = 0x5A;
constexpr sptr kMostLinesRecoloured = 100;

void recolour(EditorInstance& entry, sptr start, sptr end) {
  if (entry.styleCallback) entry.styleCallback(entry.editor, start, end);
}

void reindentFromOutermost(EditorInstance& entry, sptr firstLine, sptr lastLine) {
  reindentRange(entry.editor, outermostFoldHeader(entry.editor, firstLine), lastLine);
}

bool raiseWithArguments(EditorInstance& entry, int eventId, const EditorMessage& m) {
  EditorEventArgs args;
  args.values = {static_cast<std::intptr_t>(m.wParam), m.lParam};
  return raiseEvent(entry, eventId, args) == 1;
}

void raiseWithout(EditorInstance& entry, int eventId) {
  EditorEventArgs args;
  raiseEvent(entry, eventId, args);
}

void onLeftButtonUp(EditorInstance& entry) {
  const ScintillaEditor& ed = entry.editor;
  sptr start = 0;
  sptr end = 0;
  ed.getSelection(start, end);
  sptr startLine = ed.lineFromPosition(start);
  sptr endLine = ed.lineFromPosition(end);
  if (ed.selectedText().empty() || endLine - startLine > kMostLinesRecoloured) return;
  recolour(entry, ed.positionFromLine(startLine), ed.lineEndPosition(endLine));
  reindentFromOutermost(entry, startLine, endLine);
}

// Backspace key-down; true swallows it.
bool onBackspaceDown(EditorInstance& entry) {
  const ScintillaEditor& ed = entry.editor;
  sptr start = 0;
  sptr end = 0;
  ed.getSelection(start, end);
  if (start != end) {
    recolour(entry, start, ed.currentPos());
    reindentFromOutermost(entry, ed.lineFromPosition(start), ed.currentLine());
    return false;
  }
  sptr line = entry.lastCaretLine;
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
  entry.keys.pendingJoin = true;
  return true;
}

bool onBackspaceUp(EditorInstance& entry) {
  const ScintillaEditor& ed = entry.editor;
  sptr line = entry.lastCaretLine = ed.currentLine();
  recolour(entry, ed.lineIndentPosition(line), ed.lineEndPosition(line));
  if (!entry.keys.pendingJoin) return false;
  entry.keys.pendingJoin = false;
  ed.setSelection(ed.currentPos(), ed.lineEndPosition(line - 1));
  ed.replaceSelection(std::string());
  return true;
}

// After a paste the pasted text is in the document only once the component
// has handled the key; recolour a moment later, from the caret line the key
// went down on.
void recolourAfterPaste(EditorInstance& entry) {
  QPointer<QsciScintillaBase> window = entry.editor.window();
  sptr from = entry.editor.positionFromLine(entry.lastCaretLine);
  QTimer::singleShot(10, window, [window, from] {
    if (EditorInstance* current = editorEntry(window))
      recolour(*current, from, visiblePageEnd(current->editor));
  });
}

// One Ctrl+Z undoes a paste with its re-indentation, and an Enter with the
// new line's indentation and the closing line it added.
void openUndoGroup(EditorInstance& entry) {
  if (entry.keys.undoGroupOpen) return;
  entry.editor.send(Sci::SCI_BEGINUNDOACTION);
  entry.keys.undoGroupOpen = true;
}

void closeUndoGroup(EditorInstance& entry) {
  if (!entry.keys.undoGroupOpen) return;
  entry.editor.send(Sci::SCI_ENDUNDOACTION);
  entry.keys.undoGroupOpen = false;
}

}  // namespace

bool editorWindowProc(EditorInstance& entry, const EditorMessage& m) {
  const ScintillaEditor& ed = entry.editor;
  switch (m.message) {
    case kWmContextMenu:
      entry.lastCaretLine = ed.currentLine();
      return true;
    case kWmLeftButtonDown:
      entry.lastCaretLine = ed.currentLine();
      return false;
    case kWmLeftButtonUp:
      onLeftButtonUp(entry);
      return raiseWithArguments(entry, kEventLeftButtonUp, m);
    case kWmRightButtonDown:
      return raiseWithArguments(entry, kEventRightButtonDown, m);
    case kWmKeyDown: {
      entry.lastCaretLine = ed.currentLine();
      // A key held down repeats: each press is a step of its own.
      closeUndoGroup(entry);
      bool swallowed = false;
      if (m.wParam == kVkBackspace)
        swallowed = onBackspaceDown(entry);
      else if (m.wParam == kVkControl) {
        entry.keys.control = true;
        entry.keys.savedLine = entry.lastCaretLine;
      } else if (m.wParam == kVkV && entry.keys.control) {
        openUndoGroup(entry);
        recolourAfterPaste(entry);
      } else if (m.wParam == kVkEnter) {
        openUndoGroup(entry);
      }
      if (swallowed) return true;
      return raiseWithArguments(entry, kEventKeyDown, m);
    }
    case kWmKeyUp:
      if ((m.wParam == kVkV || m.wParam == kVkY || m.wParam == kVkZ) && entry.keys.control) {
        if (m.wParam == kVkV)
          reindentEnclosingBlock(entry.editor, entry.keys.savedLine, kToDocumentEnd);
        else
          refreshEnclosingFoldLevels(entry.editor, entry.keys.savedLine, kToDocumentEnd);
        entry.keys.control = false;
        closeUndoGroup(entry);
      } else if (m.wParam == kVkEnter) {
        closeUndoGroup(entry);
      } else if (m.wParam == kVkBackspace && onBackspaceUp(entry)) {
        return true;
      }
      return raiseWithArguments(entry, kEventKeyUp, m);
    case kWmKillFocus:
      closeUndoGroup(entry);  // the key's release goes elsewhere
      raiseWithout(entry, kEventKillFocus);
      return false;
    case kWmSetFocus:
      raiseWithout(entry, kEventSetFocus);
      return false;
    default:
      return false;
  }
}

}  // namespace tovaro
