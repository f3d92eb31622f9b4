/*
 * Gives the Scintilla messages typed C++ calls, with nearly all of them passing through send,
 * which answers 0 when there is no window. Text going in is handed over by address for the length
 * of the call. Text coming out is copied into a buffer sized beforehand, with room for a
 * terminating zero, and then cut to its real length. Positions and lengths count bytes, not
 * characters, so in UTF-8 one character may take several.
 */
#include "editor/scintilla_editor.h"

#include <Qsci/qsciscintillabase.h>

#include <QWidget>
#include <algorithm>

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

// Scintilla 3's range records (QScintilla does not export them).
struct TextRange {
  // The component reads and fills these records through a bare address, so the order and types of
  // the fields must match its own.
  long cpMin;
  long cpMax;
  char* text;
};
// The component reads the first three fields and writes the match into the last two.
struct TextToFind {
  long cpMin;
  long cpMax;
  const char* text;
  long foundMin;
  long foundMax;
};

// The integer carries neither constness nor ownership: it also serves for buffers the component
// writes to, and the memory must outlive the call.
sptr pointerArg(const void* pointer) { return reinterpret_cast<sptr>(pointer); }

}  // namespace

// Without a window every query reads as 0, so lineCount() is 0 and a last line computed as
// lineCount() - 1 becomes -1.
sptr ScintillaEditor::send(unsigned message, std::uintptr_t wParam, sptr lParam) const {
  if (!window_) return 0;
  return window_->SendScintilla(message, static_cast<unsigned long>(wParam), static_cast<long>(lParam));
}

bool ScintillaEditor::readOnly() const { return send(Sci::SCI_GETREADONLY) != 0; }
void ScintillaEditor::readOnly(bool value) const { send(Sci::SCI_SETREADONLY, value); }
void ScintillaEditor::setWrapMode(int mode) const { send(Sci::SCI_SETWRAPMODE, mode); }
void ScintillaEditor::caretLineVisible(bool value) const { send(Sci::SCI_SETCARETLINEVISIBLE, value); }
void ScintillaEditor::setCaretLineBack(int colour) const { send(Sci::SCI_SETCARETLINEBACK, colour); }
int ScintillaEditor::styleAt(sptr position) const {
  return static_cast<int>(send(Sci::SCI_GETSTYLEAT, position));
}
// Counts the terminating zero, which makes it a fitting buffer size for text(): "abc" gives 4,
// whereas length() gives 3.
sptr ScintillaEditor::textLength() const { return send(Sci::SCI_GETTEXTLENGTH) + 1; }

// The start is the smaller position even when the caret stands before the anchor.
void ScintillaEditor::getSelection(sptr& start, sptr& end) const {
  start = send(Sci::SCI_GETSELECTIONSTART);
  end = send(Sci::SCI_GETSELECTIONEND);
}

// The new document is not shown yet and carries one reference that belongs to the caller, to be
// given back with SCI_RELEASEDOCUMENT.
sptr ScintillaEditor::createDocument() const { return send(Sci::SCI_CREATEDOCUMENT); }

// Values outside 1 to 7 are pulled to the nearer end: 0 becomes 1 and 8 becomes 7.
void ScintillaEditor::setStyleBits(int bits) const { send(Sci::SCI_SETSTYLEBITS, std::clamp(bits, 1, 7)); }

// The result is a bit set, not a marker number: a line with markers 1 and 5 gives 2 + 32 = 34.
int ScintillaEditor::markerGet(sptr line) const { return static_cast<int>(send(Sci::SCI_MARKERGET, line)); }
void ScintillaEditor::markerSetBack(int marker, int colour) const {
  send(Sci::SCI_MARKERSETBACK, marker, colour);
}
void ScintillaEditor::markerSetFore(int marker, int colour) const {
  send(Sci::SCI_MARKERSETFORE, marker, colour);
}
void ScintillaEditor::markerDefine(int marker, int symbol) const {
  send(Sci::SCI_MARKERDEFINE, marker, symbol);
}
// SCI_GRABFOCUS of the Qt component leaves the keyboard focus where it is;
// giving the component the widget focus is what grabbing the focus means here.
void ScintillaEditor::grabFocus() const {
  // This call bypasses send, so it needs its own check for a missing window.
  if (window_) window_->setFocus(Qt::OtherFocusReason);
}
void ScintillaEditor::setFoldMarginColour(bool use, int colour) const {
  send(Sci::SCI_SETFOLDMARGINCOLOUR, use, colour);
}
void ScintillaEditor::setFoldMarginHiColour(bool use, int colour) const {
  send(Sci::SCI_SETFOLDMARGINHICOLOUR, use, colour);
}
// The level holds the nesting number and the header flag in one value, so writing a bare number
// clears the flag.
void ScintillaEditor::setFoldLevel(sptr line, int level) const { send(Sci::SCI_SETFOLDLEVEL, line, level); }
void ScintillaEditor::setFoldFlags(int flags) const { send(Sci::SCI_SETFOLDFLAGS, flags); }
// Counts columns, not characters, and replaces the line's leading white space, so positions behind
// it may shift.
void ScintillaEditor::setLineIndentation(sptr line, int columns) const {
  send(Sci::SCI_SETLINEINDENTATION, line, columns);
}
void ScintillaEditor::setExtraSpacing(int pixels) const {
  send(Sci::SCI_SETEXTRAASCENT, pixels);
  send(Sci::SCI_SETEXTRADESCENT, pixels);
}
// The component drops its reference to the old document and takes one on the new. An old document
// that must survive the switch needs a reference of its own first, as loadNextChunk takes for the
// scratch document.
void ScintillaEditor::setDocument(sptr document) const { send(Sci::SCI_SETDOCPOINTER, 0, document); }
// Must come before setStyling, which colours from this position and moves it on: after
// startStyling at 10, runs of 3 and 2 cover 10-12 and 13-14.
void ScintillaEditor::startStyling(sptr position, int mask) const {
  send(Sci::SCI_STARTSTYLING, position, mask);
}
// The message takes the length first and the style second, the reverse of this method.
void ScintillaEditor::setStyling(int style, sptr length) const { send(Sci::SCI_SETSTYLING, length, style); }

// SCI_SETTEXT takes a zero-terminated text.
void ScintillaEditor::setText(const std::string& text) const {
  send(Sci::SCI_SETTEXT, 0, pointerArg(text.c_str()));
}

void ScintillaEditor::utf8Mode(bool value) const { send(Sci::SCI_SETCODEPAGE, value ? Sci::SC_CP_UTF8 : 0); }
void ScintillaEditor::setBackspaceUnindents(bool value) const { send(Sci::SCI_SETBACKSPACEUNINDENTS, value); }
void ScintillaEditor::setCallTipFore(int colour) const { send(Sci::SCI_CALLTIPSETFORE, colour); }
void ScintillaEditor::setCallTipBack(int colour) const { send(Sci::SCI_CALLTIPSETBACK, colour); }
// Both ends are offsets into the tip's text, not document positions.
void ScintillaEditor::setCallTipHighlight(sptr start, sptr end) const {
  send(Sci::SCI_CALLTIPSETHLT, start, end);
}
void ScintillaEditor::setCallTipForeHighlight(int colour) const { send(Sci::SCI_CALLTIPSETFOREHLT, colour); }
void ScintillaEditor::setIndentationGuides(int mode) const { send(Sci::SCI_SETINDENTATIONGUIDES, mode); }
void ScintillaEditor::setMouseDwellTime(int milliseconds) const {
  send(Sci::SCI_SETMOUSEDWELLTIME, milliseconds);
}
void ScintillaEditor::setMarginLeft(int pixels) const { send(Sci::SCI_SETMARGINLEFT, 0, pixels); }
// Bit n lets the margin show marker n, so a margin for marker 1 alone needs the mask 2.
void ScintillaEditor::setMarginMask(int margin, unsigned mask) const {
  send(Sci::SCI_SETMARGINMASKN, margin, static_cast<sptr>(mask));
}
// Only a sensitive margin reports its clicks; without this the margin click handlers hear nothing
// from it.
void ScintillaEditor::setMarginSensitive(int margin, bool value) const {
  send(Sci::SCI_SETMARGINSENSITIVEN, margin, value);
}
void ScintillaEditor::setMarginWidth(int margin, int pixels) const {
  send(Sci::SCI_SETMARGINWIDTHN, margin, pixels);
}

// Bit 1 is the horizontal bar and bit 2 the vertical one, so 0 hides both and 3 shows both. Other
// values change nothing.
void ScintillaEditor::setScrollBars(int mode) const {
  if (mode < 0 || mode > 3) return;
  send(Sci::SCI_SETHSCROLLBAR, (mode & 1) != 0);
  send(Sci::SCI_SETVSCROLLBAR, (mode & 2) != 0);
}

void ScintillaEditor::setCaretFore(int colour) const { send(Sci::SCI_SETCARETFORE, colour); }
void ScintillaEditor::styleSetSize(int style, int points) const {
  send(Sci::SCI_STYLESETSIZE, style, points);
}
void ScintillaEditor::styleSetFont(int style, const std::string& fontName) const {
  send(Sci::SCI_STYLESETFONT, style, pointerArg(fontName.c_str()));
}
void ScintillaEditor::styleSetFore(int style, int colour) const {
  send(Sci::SCI_STYLESETFORE, style, colour);
}
void ScintillaEditor::styleSetBack(int style, int colour) const {
  send(Sci::SCI_STYLESETBACK, style, colour);
}
void ScintillaEditor::setSelection(sptr anchor, sptr caret) const { send(Sci::SCI_SETSEL, anchor, caret); }
void ScintillaEditor::toggleFold(sptr line) const { send(Sci::SCI_TOGGLEFOLD, line); }
int ScintillaEditor::pointYFromPosition(sptr position) const {
  return static_cast<int>(send(Sci::SCI_POINTYFROMPOSITION, 0, position));
}
int ScintillaEditor::pointXFromPosition(sptr position) const {
  return static_cast<int>(send(Sci::SCI_POINTXFROMPOSITION, 0, position));
}
// With onlyWordCharacters the search stops at the first character that is no word character;
// otherwise it runs over neighbours of the same kind, such as a row of punctuation.
sptr ScintillaEditor::wordStartPosition(sptr position, bool onlyWordCharacters) const {
  return send(Sci::SCI_WORDSTARTPOSITION, position, onlyWordCharacters);
}
sptr ScintillaEditor::wordEndPosition(sptr position, bool onlyWordCharacters) const {
  return send(Sci::SCI_WORDENDPOSITION, position, onlyWordCharacters);
}
// An empty text deletes the selection; with nothing selected, the text goes in at the caret.
void ScintillaEditor::replaceSelection(const std::string& text) const {
  send(Sci::SCI_REPLACESEL, 0, pointerArg(text.c_str()));
}

bool ScintillaEditor::findText(int flags, const std::string& text, sptr start, sptr end, sptr& foundStart,
                               sptr& foundEnd) const {
  // A start greater than end searches backwards. The found fields begin as 0 and stay so without a
  // match, so callers must look at the result, since 0 is also a valid position.
  TextToFind find{static_cast<long>(start), static_cast<long>(end), text.c_str(), 0, 0};
  sptr result = send(Sci::SCI_FINDTEXT, static_cast<std::uintptr_t>(flags), pointerArg(&find));
  foundStart = find.foundMin;
  foundEnd = find.foundMax;
  return result >= 0;
}

int ScintillaEditor::foldLevel(sptr line) const {
  return static_cast<int>(send(Sci::SCI_GETFOLDLEVEL, line));
}

std::string ScintillaEditor::selectedText() const {
  sptr size = send(Sci::SCI_GETSELTEXT);  // includes the terminating zero
  // A size of 1 is the zero alone, meaning nothing is selected. For "abc" the size is 4, and the
  // last byte is cut off again below.
  if (size <= 1) return std::string();
  std::string buffer(static_cast<size_t>(size), '\0');
  send(Sci::SCI_GETSELTEXT, 0, pointerArg(buffer.data()));
  buffer.resize(static_cast<size_t>(size - 1));
  return buffer;
}

std::string ScintillaEditor::lineText(sptr line) const {
  // Unlike SCI_GETSELTEXT, this size leaves out a terminating zero, but it does include the line
  // break: "ab" with CR LF gives 4.
  sptr size = send(Sci::SCI_GETLINE, line);
  if (size <= 0) return std::string();
  std::string buffer(static_cast<size_t>(size) + 1, '\0');
  send(Sci::SCI_GETLINE, line, pointerArg(buffer.data()));
  buffer.resize(static_cast<size_t>(size));
  return buffer;
}

int ScintillaEditor::lineIndentation(sptr line) const {
  return static_cast<int>(send(Sci::SCI_GETLINEINDENTATION, line));
}
sptr ScintillaEditor::lineIndentPosition(sptr line) const {
  return send(Sci::SCI_GETLINEINDENTPOSITION, line);
}
sptr ScintillaEditor::lineCount() const { return send(Sci::SCI_GETLINECOUNT); }
sptr ScintillaEditor::positionFromLine(sptr line) const { return send(Sci::SCI_POSITIONFROMLINE, line); }
// The position lies before the line break, which lineText() includes.
sptr ScintillaEditor::lineEndPosition(sptr line) const { return send(Sci::SCI_GETLINEENDPOSITION, line); }
void ScintillaEditor::callTipCancel() const { send(Sci::SCI_CALLTIPCANCEL); }
// Takes no reference, so a caller that keeps the value beyond the current call must add one, as
// requestNextChunk does.
sptr ScintillaEditor::document() const { return send(Sci::SCI_GETDOCPOINTER); }
int ScintillaEditor::textHeight(sptr line) const { return static_cast<int>(send(Sci::SCI_TEXTHEIGHT, line)); }

std::string ScintillaEditor::text(sptr bufferSize) const {
  // bufferSize includes the zero, so 4 yields at most three bytes of text and 1 leaves room for
  // none.
  if (bufferSize <= 1) return std::string();
  std::string buffer(static_cast<size_t>(bufferSize), '\0');
  sptr copied = send(Sci::SCI_GETTEXT, static_cast<std::uintptr_t>(bufferSize), pointerArg(buffer.data()));
  buffer.resize(static_cast<size_t>(std::clamp<sptr>(copied, 0, bufferSize - 1)));
  return buffer;
}

sptr ScintillaEditor::lineFromPosition(sptr position) const {
  return send(Sci::SCI_LINEFROMPOSITION, position);
}
// Counts lines as displayed, so with folded or wrapped lines it differs from the document line.
sptr ScintillaEditor::firstVisibleLine() const { return send(Sci::SCI_GETFIRSTVISIBLELINE); }
sptr ScintillaEditor::currentPos() const { return send(Sci::SCI_GETCURRENTPOS); }
sptr ScintillaEditor::currentLine() const { return lineFromPosition(currentPos()); }
// Also drops the selection and scrolls the caret into view. appendCells relies on the move,
// because addStyledText inserts at the caret.
void ScintillaEditor::gotoPos(sptr position) const { send(Sci::SCI_GOTOPOS, position); }
void ScintillaEditor::gotoLine(sptr line) const { send(Sci::SCI_GOTOLINE, line); }
sptr ScintillaEditor::length() const { return send(Sci::SCI_GETLENGTH); }

std::string ScintillaEditor::textRange(sptr start, sptr end) const {
  // An end of -1 is refused here too, as no valid start lies below it; it does not mean the
  // document's end as in styledText().
  if (start < 0 || start >= end) return std::string();
  std::string buffer(static_cast<size_t>(end - start) + 1, '\0');
  TextRange range{static_cast<long>(start), static_cast<long>(end), buffer.data()};
  sptr copied = send(Sci::SCI_GETTEXTRANGE, 0, pointerArg(&range));
  buffer.resize(static_cast<size_t>(std::clamp<sptr>(copied, 0, end - start)));
  return buffer;
}

std::string ScintillaEditor::styledText(sptr start, sptr end) const {
  if (end < 1) end = length();
  if (start >= end) return std::string();
  // Two bytes per position, character then style, plus a closing zero pair that stays in the
  // result: 3 positions give 8 bytes.
  std::string buffer(static_cast<size_t>(2 * (end - start) + 2), '\0');
  TextRange range{static_cast<long>(start), static_cast<long>(end), buffer.data()};
  send(Sci::SCI_GETSTYLEDTEXT, 0, pointerArg(&range));
  return buffer;
}

void ScintillaEditor::addStyledText(const std::string& cells) const {
  // The size counts bytes, twice the number of text bytes, and a closing zero pair left in cells
  // would be inserted as text.
  send(Sci::SCI_ADDSTYLEDTEXT, cells.size(), pointerArg(cells.data()));
}

void ScintillaEditor::setProperty(const std::string& key, const std::string& value) const {
  send(Sci::SCI_SETPROPERTY, reinterpret_cast<std::uintptr_t>(key.c_str()), pointerArg(value.c_str()));
}

// The message's flag says whether to use the given colour, hence the inversion; with useDefault
// the colour has no effect.
void ScintillaEditor::setSelFore(int colour, bool useDefault) const {
  send(Sci::SCI_SETSELFORE, useDefault ? 0 : 1, colour);
}
void ScintillaEditor::setSelBack(int colour, bool useDefault) const {
  send(Sci::SCI_SETSELBACK, useDefault ? 0 : 1, colour);
}

void ScintillaEditor::callTipShow(sptr position, const std::string& text) const {
  send(Sci::SCI_CALLTIPSHOW, position, pointerArg(text.c_str()));
}

// Unlike replaceSelection(), this leaves selected text in place.
void ScintillaEditor::insertText(const std::string& text, sptr position) const {
  // The component's own caret position is -1.
  send(Sci::SCI_INSERTTEXT, position <= kAtCaret ? -1 : position, pointerArg(text.c_str()));
}

void ScintillaEditor::setTabWidth(int columns) const { send(Sci::SCI_SETTABWIDTH, columns); }
// Also the width of one nesting level when applyLine computes an indentation, so changing it
// changes what re-indenting writes.
int ScintillaEditor::tabWidth() const { return static_cast<int>(send(Sci::SCI_GETTABWIDTH)); }

}  // namespace tovaro
