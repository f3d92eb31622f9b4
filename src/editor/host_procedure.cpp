#include "editor/host_procedure.h"

#include <Qsci/qsciscintillabase.h>

#include <QClipboard>
#include <QGuiApplication>

#include "common/user_settings.h"
#include "editor/core/block_structure.h"
#include "editor/core/full_width_punctuation.h"
#include "editor/editor_registry.h"
#include "editor/input_composition.h"
#include "editor/long_document.h"
#include "editor/marker_numbers.h"
#include "editor/reindent.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

constexpr int kPlainSearch = Sci::SCFIND_POSIX;  // without SCFIND_REGEXP: a plain search
constexpr int kMarginNumbers = 0;
constexpr int kMarginCopy = 1;
constexpr int kMarginFold = 2;
constexpr int kMoreTextMarkerMask = 1 << kMoreTextMarker;

std::string trimBlanks(std::string text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// A closing mark only counts when it is plain text (not in a comment or string).
bool findPlain(const ScintillaEditor& ed, const std::string& text, sptr from, sptr to, sptr& start,
               sptr& end) {
  if (from > to || !ed.findText(kPlainSearch, text, from, to, start, end)) return false;
  return ed.styleAt(end - 1) == 0;
}

// Whether the block opened on line `opened` is still open, judged by the
// first closing mark below it.
bool blockIsOpen(const ScintillaEditor& ed, sptr opened, sptr newLine, bool endsWithBrace, bool opener) {
  sptr from = ed.lineEndPosition(opened);
  sptr to = ed.length();
  sptr c = 0;
  sptr cEnd = 0;
  bool candidate = endsWithBrace && findPlain(ed, "}", from, to, c, cEnd);
  if (!candidate && opener) candidate = findPlain(ed, "结束 ", from, to, c, cEnd);
  if (!candidate) return false;

  int openedIndent = ed.lineIndentation(opened);
  int candidateIndent = ed.lineIndentation(ed.lineFromPosition(c));
  if (openedIndent > candidateIndent) return true;  // it closes an outer block
  if (openedIndent < candidateIndent) return false;
  // Same indentation: still open when another block opens in between.
  sptr between = ed.lineEndPosition(newLine);
  sptr m = 0;
  sptr n = 0;
  if (findPlain(ed, "{", between, c, m, n)) return true;
  if (between <= c && ed.findText(kPlainSearch, "结束 ", between, c, m, n))
    return ed.lineIndentPosition(ed.lineFromPosition(n)) == m;
  return false;
}

// Enter was typed: indent the new line, close the block the line above
// opened, re-indent the enclosing block. One undo step.
void indentAndCloseBlock(EditorInstance& entry, sptr newLine) {
  const ScintillaEditor& ed = entry.editor;
  sptr above = newLine - 1;
  ed.send(Sci::SCI_BEGINUNDOACTION);

  int indent = ed.lineIndentation(above);
  if (ed.send(Sci::SCI_GETFOLDPARENT, newLine) == above) indent += ed.tabWidth();
  ed.setLineIndentation(newLine, indent);

  std::string typed = trimBlanks(ed.textRange(ed.lineIndentPosition(above), ed.lineEndPosition(above)));
  ClosingWord closing = closingWordFor(typed);
  bool endsWithBrace = typed.ends_with('{');
  if (blockIsOpen(ed, above, newLine, endsWithBrace, closing.found)) {
    // Inserted after the new line's own text, so that the line keeps what
    // followed the caret and the closing line carries nothing else.
    std::string text = "\r\n" + (closing.found && !endsWithBrace ? closing.closingLine : std::string("}"));
    ed.send(Sci::SCI_INSERTTEXT, static_cast<std::uintptr_t>(ed.lineEndPosition(newLine)),
            reinterpret_cast<sptr>(text.c_str()));
    ed.gotoPos(ed.lineIndentPosition(newLine));
  }
  reindentEnclosingBlock(ed, ed.currentLine() - 1, kToDocumentEnd);
  ed.gotoPos(ed.lineIndentPosition(ed.currentLine()));
  ed.send(Sci::SCI_ENDUNDOACTION);
}

// A full-width mark typed (or committed by an input method) where code is
// written becomes its ASCII character, as an undo step of its own, so that
// undo gives the typed mark back. Returns the character now before the caret.
int convertFullWidthMark(EditorInstance& entry, int ch) {
  char ascii = asciiForFullWidth(static_cast<char32_t>(ch));
  if (ascii == 0) return ch;
  const ScintillaEditor& ed = entry.editor;
  // Text still being composed is the input method's, not the user's yet.
  if (InputComposition::composingIn(ed.window())) return ch;
  if (!settingFlag(setting_keys::kConvertFullWidthPunctuation, true)) return ch;
  sptr end = ed.currentPos();
  sptr start = ed.send(Sci::SCI_POSITIONBEFORE, static_cast<std::uintptr_t>(end));
  if (asciiForFullWidth(ed.textRange(start, end)) != ascii) return ch;
  if (!isCodePosition(ed.textRange(0, start), static_cast<size_t>(start))) return ch;
  std::string replacement(1, ascii);
  ed.send(Sci::SCI_BEGINUNDOACTION);
  ed.send(Sci::SCI_SETTARGETRANGE, static_cast<std::uintptr_t>(start), end);
  ed.send(Sci::SCI_REPLACETARGET, replacement.size(), reinterpret_cast<sptr>(replacement.c_str()));
  ed.send(Sci::SCI_ENDUNDOACTION);
  ed.gotoPos(start + 1);
  return ascii;
}

}  // namespace

void PunctuationConversion::onCharAdded(CharAdded& added) {
  added.character = convertFullWidthMark(owner_, added.character);
}

void BlockClosing::onCharAdded(CharAdded& added) {
  // With CR LF line ends one Enter reports 13 and then 10; only the 10 acts.
  if (added.character == '\n' && added.line > 0) indentAndCloseBlock(owner_, added.line);
}

void TypingHighlight::onCharAdded(CharAdded& added) {
  const ScintillaEditor& ed = owner_.editor;
  if (owner_.styleCallback)
    owner_.styleCallback(ed, ed.lineIndentPosition(added.line - 1), ed.lineEndPosition(added.line + 1));
}

void MarginActions::onMarginClick(const MarginClick& click) {
  const ScintillaEditor& ed = owner_.editor;
  sptr line = ed.lineFromPosition(click.position);
  if (click.margin == kMarginCopy) {
    owner_.lastCaretLine = line;
    sptr from = ed.lineIndentPosition(line);
    sptr to = ed.lineEndPosition(line);
    ed.send(Sci::SCI_SETSELECTION, static_cast<std::uintptr_t>(from), to);
    QGuiApplication::clipboard()->setText(QString::fromStdString(ed.textRange(from, to)));
  } else if (click.margin == kMarginFold) {
    ed.toggleFold(line);
  }
}

void MoreTextLoading::onMarginClick(const MarginClick& click) {
  const ScintillaEditor& ed = owner_.editor;
  if (click.margin != kMarginNumbers) return;
  if (ed.markerGet(ed.lineFromPosition(click.position)) == kMoreTextMarkerMask)
    requestNextChunk(owner_, (click.modifiers & Sci::SCMOD_SHIFT) != 0);
}

}  // namespace tovaro
