// ScintillaEditor: a small value object around one editing component
// (QsciScintillaBase) that offers the component's messages as named
// operations. Copies refer to the same component; destroying one releases
// nothing. Positions, lines and lengths are the component's (0-based, UTF-8
// bytes); texts in and out are UTF-8, the component's own bytes; colours are
// Windows colour values (red in the low byte).
#pragma once

#include <Qsci/qsciscintillabase.h>

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

namespace tovaro {

using sptr = std::intptr_t;
class ScintillaEditor;
// Recolours [start, end) of the editor.
using StyleCallback = std::function<void(const ScintillaEditor& ed, sptr start, sptr end)>;

// insertText's position that means the caret.
constexpr sptr kAtCaret = 0;

class ScintillaEditor {
 public:
  // An editor object for `window` (none: every message yields 0). The
  // editor registry creates the components.
  explicit ScintillaEditor(QsciScintillaBase* window = nullptr) : window_(window) {}
  ScintillaEditor clone() const { return *this; }

  // Sends one message; 0 when there is no component.
  sptr send(unsigned message, std::uintptr_t wParam = 0, sptr lParam = 0) const;

  QsciScintillaBase* window() const { return window_; }

  bool readOnly() const;
  void readOnly(bool value) const;
  void setWrapMode(int mode) const;
  void caretLineVisible(bool value) const;
  void setCaretLineBack(int colour) const;
  int styleAt(sptr position) const;
  sptr textLength() const;  // length + 1: the buffer size `text` needs
  void getSelection(sptr& start, sptr& end) const;
  sptr createDocument() const;
  void setStyleBits(int bits) const;
  int markerGet(sptr line) const;
  void markerSetBack(int marker, int colour) const;
  void markerSetFore(int marker, int colour) const;
  void markerDefine(int marker, int symbol) const;
  void grabFocus() const;
  void setFoldMarginColour(bool use, int colour) const;
  void setFoldMarginHiColour(bool use, int colour) const;
  void setFoldLevel(sptr line, int level) const;
  void setFoldFlags(int flags) const;
  void setLineIndentation(sptr line, int columns) const;
  void setExtraSpacing(int pixels) const;  // above and below each line
  void setDocument(sptr document) const;
  void startStyling(sptr position, int mask) const;
  void setStyling(int style, sptr length) const;
  // The whole text of the document, up to its first zero byte. Only the
  // text: setDocumentText (editor/document_text.h) is how a document's text
  // is set for the user to see.
  void setText(const std::string& text) const;
  void utf8Mode(bool value) const;
  void setBackspaceUnindents(bool value) const;
  void setCallTipFore(int colour) const;
  void setCallTipBack(int colour) const;
  void setCallTipHighlight(sptr start, sptr end) const;
  void setCallTipForeHighlight(int colour) const;
  void setIndentationGuides(int mode) const;
  void setMouseDwellTime(int milliseconds) const;
  void setMarginLeft(int pixels) const;
  void setMarginMask(int margin, unsigned mask) const;
  void setMarginSensitive(int margin, bool value) const;
  void setMarginWidth(int margin, int pixels) const;
  void setScrollBars(int mode) const;  // 0 none, 1 horizontal, 2 vertical, 3 both
  void setCaretFore(int colour) const;
  void styleSetSize(int style, int points) const;
  void styleSetFont(int style, const std::string& fontName) const;
  void styleSetFore(int style, int colour) const;
  void styleSetBack(int style, int colour) const;
  void setSelection(sptr anchor, sptr caret) const;
  void toggleFold(sptr line) const;
  int pointYFromPosition(sptr position) const;
  int pointXFromPosition(sptr position) const;
  sptr wordStartPosition(sptr position, bool onlyWordCharacters) const;
  sptr wordEndPosition(sptr position, bool onlyWordCharacters) const;
  void replaceSelection(const std::string& text) const;
  bool findText(int flags, const std::string& text, sptr start, sptr end, sptr& foundStart,
                sptr& foundEnd) const;
  int foldLevel(sptr line) const;
  std::string selectedText() const;
  std::string lineText(sptr line) const;
  int lineIndentation(sptr line) const;
  sptr lineIndentPosition(sptr line) const;
  sptr lineCount() const;
  sptr positionFromLine(sptr line) const;
  sptr lineEndPosition(sptr line) const;
  void callTipCancel() const;
  sptr document() const;
  int textHeight(sptr line) const;
  std::string text(sptr bufferSize) const;  // at most bufferSize - 1 bytes
  sptr lineFromPosition(sptr position) const;
  sptr firstVisibleLine() const;
  sptr currentPos() const;
  sptr currentLine() const;
  void gotoPos(sptr position) const;
  void gotoLine(sptr line) const;
  sptr length() const;
  std::string textRange(sptr start, sptr end) const;  // empty unless 0 <= start < end
  std::string styledText(sptr start, sptr end) const;
  void addStyledText(const std::string& cells) const;
  void setProperty(const std::string& key, const std::string& value) const;
  void setSelFore(int colour, bool useDefault) const;
  void setSelBack(int colour, bool useDefault) const;
  void callTipShow(sptr position, const std::string& text) const;
  // A position of kAtCaret (or any below 1) inserts at the caret.
  void insertText(const std::string& text, sptr position) const;
  void setTabWidth(int columns) const;
  int tabWidth() const;

 private:
  QPointer<QsciScintillaBase> window_;
};

}  // namespace tovaro
