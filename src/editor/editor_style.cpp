/*
 * Gives an editor its look and fixed settings from one EditorColours value. readEditorColours
 * builds that value from the chosen scheme. applyEditorStyle then sends everything to the
 * component through three helpers: text and behaviour, margins, and highlighter styles with fold
 * markers. applyEditorColours sends only the part that depends on the scheme, and shares the last
 * helper. Nothing is kept here, so the component holds the result.
 */
#include "editor/editor_style.h"

#include <Qsci/qsciscintillabase.h>

#include "common/core/source_file.h"
#include "editor/core/colour_files.h"
#include "editor/indent_widths.h"
#include "editor/marker_numbers.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

int asInt(Colour colour) { return static_cast<int>(colour); }

void setFontAndSize(const ScintillaEditor& ed, int style, const ColourRecord& r) {
  ed.styleSetFont(style, r.fontName);
  ed.styleSetSize(style, r.fontSize);
}

// Encoding, the default and plain styles, selection, call tips, caret and
// the component's behaviour.
void styleTextAndBehaviour(const ScintillaEditor& ed, const EditorColours& colours) {
  const ColourRecord& r = colours.record;
  const int background = asInt(r.background);

  ed.utf8Mode(true);
  // This sets what Enter inserts and leaves existing line ends as they are. Block closing also
  // inserts its closing line after a CR LF.
  ed.send(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF);
  ed.setStyleBits(7);

  setFontAndSize(ed, Sci::STYLE_DEFAULT, r);
  ed.styleSetBack(Sci::STYLE_DEFAULT, background);

  // Nothing here copies the default style to the others, so style 0 and styles 20-28 each get
  // their own font, size and background.
  setFontAndSize(ed, 0, r);
  ed.styleSetFore(0, asInt(r.defaultColour));
  ed.styleSetBack(0, background);

  ed.setSelFore(asInt(r.selectionFore), false);
  ed.setSelBack(asInt(r.selectionBack), false);

  // Call tips use fixed colours outside the scheme, so applyEditorColours leaves them alone.
  ed.setCallTipFore(asInt(rgb(0, 0, 0)));
  ed.setCallTipBack(asInt(rgb(255, 255, 255)));
  ed.setCallTipForeHighlight(asInt(rgb(0, 0, 255)));

  ed.setScrollBars(2);
  ed.setWrapMode(1);

  ed.caretLineVisible(true);
  ed.setCaretLineBack(asInt(colours.caretLineBack));

  ed.setBackspaceUnindents(true);
  // Enter below a fold header indents by the editor's tab width, so this is also the indent step
  // while typing.
  ed.setTabWidth(kTabWidth);

  // Caret blinking and mouse dwell are both in milliseconds.
  ed.send(Sci::SCI_SETCARETPERIOD, 400);
  ed.setMouseDwellTime(500);

  ed.setProperty("fold", "1");
  ed.setProperty("fold.compact", "0");
  ed.setProperty("styling.within.preprocessor", "1");
}

// The margins: line numbers (0), the copy margin (1) and the fold margin (2).
void styleMargins(const ScintillaEditor& ed, const ColourRecord& r) {
  // A margin reports clicks only when sensitive: 0 loads more text, 1 copies the line and 2 folds.
  ed.setMarginSensitive(2, true);
  ed.setMarginSensitive(1, true);
  ed.setMarginSensitive(0, true);
  ed.setMarginWidth(0, 50);
  ed.setMarginWidth(1, 12);
  ed.setMarginWidth(2, 12);
  // A mask has one bit per marker number; 0xFE000000 is bits 25 to 31, the seven fold markers
  // defined in styleWordsAndMarkers.
  ed.setMarginMask(2, 0xFE000000u);
  // The copy margin also shows breakpoints, the debugger's current line and
  // the errors and warnings found while typing.
  ed.setMarginMask(1, 1 | (1 << kBreakpointMarker) | (1 << kDebugLineMarker) | (1 << kErrorMarker) |
                          (1 << kWarningMarker));
  // The value 2 is bit 1, so this margin takes marker 1 only.
  ed.setMarginMask(0, 2);
  ed.setMarginLeft(10);

  // Scintilla patterns the fold margin with two colours; equal values give a flat strip that
  // matches the line numbers.
  ed.setFoldMarginColour(true, asInt(r.lineNumberBack));
  ed.setFoldMarginHiColour(true, asInt(r.lineNumberBack));

  ed.styleSetFont(Sci::STYLE_LINENUMBER, r.fontName);
  ed.setExtraSpacing(1);
  ed.styleSetSize(Sci::STYLE_LINENUMBER, r.fontSize);
  ed.styleSetFore(Sci::STYLE_LINENUMBER, asInt(r.lineNumber));
  ed.styleSetBack(Sci::STYLE_LINENUMBER, asInt(r.lineNumberBack));

  ed.setFoldFlags(32);
  ed.setCaretFore(asInt(r.caret));
  ed.setIndentationGuides(1);
}

// The highlighter's styles 20-28 and the fold and more-text markers.
void styleWordsAndMarkers(const ScintillaEditor& ed, const ColourRecord& r) {
  const int background = asInt(r.background);
  // The order must follow the highlighter's style numbers: style 24 takes index 4, the comment
  // colour, and 28 takes index 8, the type colour.
  const Colour styleFore[] = {r.constant, r.text,           r.number,  r.preprocessor, r.comment,
                              r.function, r.propertyMethod, r.keyword, r.type};
  for (int style = 20; style <= 28; ++style) {
    ed.styleSetFore(style, asInt(styleFore[style - 20]));
    ed.styleSetBack(style, background);
    setFontAndSize(ed, style, r);
  }

  struct FoldMarker {
    int marker;
    int symbol;
    Colour fore;
    Colour back;
  };
  // Scintilla draws connecting lines in the back colour, so line shapes carry the fold colour
  // there. Nested fold heads swap the two colours of the outermost ones.
  const FoldMarker markers[] = {
      {Sci::SC_MARKNUM_FOLDEROPEN, Sci::SC_MARK_CIRCLEMINUS, r.fold, r.background},
      {Sci::SC_MARKNUM_FOLDER, Sci::SC_MARK_CIRCLEPLUS, r.fold, r.background},
      {Sci::SC_MARKNUM_FOLDERSUB, Sci::SC_MARK_VLINE, r.background, r.fold},
      {Sci::SC_MARKNUM_FOLDERTAIL, Sci::SC_MARK_LCORNER, r.fold, r.fold},
      {Sci::SC_MARKNUM_FOLDEREND, Sci::SC_MARK_CIRCLEPLUSCONNECTED, r.background, r.fold},
      {Sci::SC_MARKNUM_FOLDEROPENMID, Sci::SC_MARK_CIRCLEMINUSCONNECTED, r.background, r.fold},
      {Sci::SC_MARKNUM_FOLDERMIDTAIL, Sci::SC_MARK_VLINE, r.background, r.fold},
  };
  for (const FoldMarker& m : markers) {
    ed.markerDefine(m.marker, m.symbol);
    ed.markerSetFore(m.marker, asInt(m.fore));
    ed.markerSetBack(m.marker, asInt(m.back));
  }

  ed.markerSetBack(1, asInt(r.lineNumberBack));
  ed.markerSetFore(1, asInt(r.lineNumber));
}

}  // namespace

// The caret line colour comes from the scheme itself, so it is set even when the file cannot be
// read.
EditorColours readEditorColours() {
  EditorColours colours;
  std::string schemeFile = chosenColourFile();
  colours.caretLineBack = colourSchemeOf(schemeFile).caretLineBack;
  auto bytes = readFileBytes(colourFileToRead(schemeFile));
  if (bytes) readColourScheme(*bytes, colours.record);
  return colours;
}

// Repeats the scheme-dependent calls of the first two helpers, so a colour added there must be
// added here too, or it stays at the old scheme's value after a switch.
void applyEditorColours(const ScintillaEditor& ed, const EditorColours& colours) {
  const ColourRecord& r = colours.record;
  const int background = asInt(r.background);
  // The cast gives both list elements the type int, which the braced list needs to be deduced.
  for (int style : {static_cast<int>(Sci::STYLE_DEFAULT), 0}) {
    setFontAndSize(ed, style, r);
    ed.styleSetBack(style, background);
  }
  ed.styleSetFore(0, asInt(r.defaultColour));
  ed.setSelFore(asInt(r.selectionFore), false);
  ed.setSelBack(asInt(r.selectionBack), false);
  ed.setCaretLineBack(asInt(colours.caretLineBack));
  ed.setCaretFore(asInt(r.caret));
  ed.setFoldMarginColour(true, asInt(r.lineNumberBack));
  ed.setFoldMarginHiColour(true, asInt(r.lineNumberBack));
  setFontAndSize(ed, Sci::STYLE_LINENUMBER, r);
  ed.styleSetFore(Sci::STYLE_LINENUMBER, asInt(r.lineNumber));
  ed.styleSetBack(Sci::STYLE_LINENUMBER, asInt(r.lineNumberBack));
  styleWordsAndMarkers(ed, r);
}

void applyEditorStyle(const ScintillaEditor& ed, const EditorColours& colours) {
  styleTextAndBehaviour(ed, colours);
  styleMargins(ed, colours.record);
  styleWordsAndMarkers(ed, colours.record);
}

}  // namespace tovaro
