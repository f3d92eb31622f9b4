/*
 * Forwards a position range or a line range to the callback stored in the editor's table entry,
 * once both entry and callback prove present.
 */
#include "assist/editor_callbacks.h"

#include "editor/editor_instances.h"

namespace tovaro {

void recolourRange(int editorIndex, sptr start, sptr end) {
  EditorInstance* entry = editorInstance(editorIndex);
  if (entry && entry->styleCallback) entry->styleCallback(editorIndex, start, end);
}

void reindentLines(int editorIndex, sptr firstLine, sptr lastLine) {
  EditorInstance* entry = editorInstance(editorIndex);
  if (entry && entry->reindentRange) entry->reindentRange(editorIndex, firstLine, lastLine);
}

}  // namespace tovaro
