// The syntax highlighter: recolours a range of an editor by searching it
// with the component's own regular-expression engine and giving the matches
// the styles of the colour scheme (0 plain, 20 constant, 21 string,
// 22 number, 23 preprocessor, 24 comment, 25 function, 26 member,
// 27 keyword, 28 type). It keeps no state: every decision is made from the
// text and the styles already in the component.
#pragma once

#include "editor/scintilla_editor.h"

namespace tovaro {

// The smaller of the end of the visible page and the caret: where a paste
// that has just gone in ends, at most.
sptr visiblePageEnd(const ScintillaEditor& ed);

// How the passes search: through the component (SCI_FINDTEXT) every time,
// or over the document's bytes with the component's meaning (its regular
// expressions run by LineRegex; the keyword search asked only where a byte
// scan finds the word could match). The styles are the same; ByteScan is
// many times faster.
enum class HighlightSearch { Component, ByteScan };

// Recolours [start, end) of the editor, then every block comment of its
// document.
void highlightRange(const ScintillaEditor& ed, sptr start, sptr end,
                    HighlightSearch search = HighlightSearch::ByteScan);

// The passes.
void resetStyle(const ScintillaEditor& ed, sptr start, sptr end);
// Every block comment of the document in the comment style (text was
// appended after a comment's opening).
void styleDocumentBlockComments(const ScintillaEditor& ed);

}  // namespace tovaro
