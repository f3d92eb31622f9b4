// The syntax highlighter: recolours a range of an editor by searching it
// with the component's own regular-expression engine and giving the matches
// the styles of the colour scheme (0 plain, 20 constant, 21 string,
// 22 number, 23 preprocessor, 24 comment, 25 function, 26 member,
// 27 keyword, 28 type). It keeps no state: every decision is made from the
// text and the styles already in the component.
#pragma once

#include "editor/scintilla_editor.h"

namespace tovaro {

// An end of kToVisiblePageEnd means the smaller of the end of the visible
// page and the caret (the end of a paste).
constexpr sptr kToVisiblePageEnd = -3;

// How the keyword pass finds its words: the component's search over the
// whole range for every word, or the same search started only where a byte
// scan of the text shows the word could match (the same styles, found with
// far fewer searches).
enum class KeywordSearch { Component, Prefiltered };

// Recolours [start, end) of the editor, then every block comment of its
// document.
void highlightRange(const ScintillaEditor& ed, sptr start, sptr end,
                    KeywordSearch search = KeywordSearch::Prefiltered);

// The passes.
void resetStyle(const ScintillaEditor& ed, sptr start, sptr end);
// Every block comment of the document in the comment style (text was
// appended after a comment's opening).
void styleDocumentBlockComments(const ScintillaEditor& ed);

}  // namespace tovaro
