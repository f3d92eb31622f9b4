// Long documents. A text of more than 1000 lines shows its first 1001 lines;
// the rest waits in the document's DocumentState (a tab's Document holds it)
// as deferred text and comes in a chunk at a time when the more-text marker
// (marker 1, margin 0) on the last loaded line is clicked. A chunk is
// coloured in the hidden scratch editor and appended with its styles, so the
// visible editor is never recoloured as a whole. Everything here runs on the UI thread: the component and the
// scratch editor are widgets.
#pragma once

#include <string>

#include "editor/marker_numbers.h"
#include "editor/scintilla_editor.h"

namespace tovaro {

struct EditorInstance;

constexpr sptr kLastLineShownFirst = 1000;

// The editor shows lines 0-1000 of a text of more than 1000 lines: keeps
// `rest` (beginning with the line break of line 1000) as the deferred text
// of the current document and puts the more-text marker on line 1000.
// Returns 1000, the last line in the editor.
sptr splitLongText(EditorInstance& entry, std::string rest);

// A click on the more-text marker. Does nothing when the current document
// has no deferred text or a load of it is waiting. Otherwise removes the
// marker, disables the component and schedules loadNextChunk for the current
// document, which it stays bound to whatever tab is shown when it runs;
// returns at once. With `wholeRest` the whole rest comes in one piece.
void requestNextChunk(EditorInstance& entry, bool wholeRest);

// Appends the next chunk (or the whole rest) of `document`'s deferred text to
// that document, with the styles the scratch editor gives it, sets the fold
// levels of the new lines and puts the marker on the new last line while
// text remains. The caret goes to the new last line when the visible editor
// shows the document. Raises no event (requestNextChunk's call does).
void loadNextChunk(EditorInstance& entry, sptr document, bool wholeRest);

// Loads the whole deferred rest of the document `ed` shows, at once, and
// raises the chunk event as a click does: for operations on the whole
// document (find, select all, a copy reaching the loaded end, Ctrl+End).
// False when there was nothing to load.
bool loadWholeRest(const ScintillaEditor& ed);

// The document's deferred text is dropped (its text was replaced, or the
// document goes away).
void forgetDeferredText(EditorInstance& entry, sptr document);

}  // namespace tovaro
