// Indentation and fold levels of editor lines, from the block structure of
// their text. Both operations walk down a run of lines from nesting level 0;
// they differ in where they start and stop and in how block words count.
#pragma once

#include "editor/scintilla_editor.h"

namespace tovaro {

// The open ends of the two re-indentations: reindentRange's last line
// kToCaretLine is the caret's line, reindentEnclosingBlock's last line
// kToDocumentEnd is the document's last line. Both are -1; they are two
// names because they mean two different lines.
constexpr sptr kToCaretLine = -1;
constexpr sptr kToDocumentEnd = -1;

// Follows the fold parents of `line` upward; a line outside any block is
// its own outermost header.
sptr outermostFoldHeader(const ScintillaEditor& ed, sptr line);

// The fold levels of lines firstLine..lastLine as reindentRange computes
// them, leaving the text alone: a text that is set or loaded keeps every
// byte until the user edits it.
void setFoldLevels(const ScintillaEditor& ed, sptr firstLine, sptr lastLine);

// Fold levels of lines firstLine..lastLine appended below lines whose levels
// a walk has set: the walk goes on from the nesting that the level of the
// line above records, so its cost does not grow with the lines above.
void continueFoldLevels(const ScintillaEditor& ed, sptr firstLine, sptr lastLine);

// Lines firstLine..lastLine, starting one line earlier when firstLine > 0.
// A lastLine of kToCaretLine means the caret's line; past the end, the last
// line.
void reindentRange(const ScintillaEditor& ed, sptr firstLine, sptr lastLine);

// From the outermost fold header of `line` down to lastLine (kToDocumentEnd:
// the end of the document), stopping after the next top-level header. Returns the last
// line processed.
sptr reindentEnclosingBlock(const ScintillaEditor& ed, sptr line, sptr lastLine);
// The same walk writing fold levels only: after an undo or a redo the text
// stays exactly as the undo history has it, so redo keeps working.
sptr refreshEnclosingFoldLevels(const ScintillaEditor& ed, sptr line, sptr lastLine);

}  // namespace tovaro
