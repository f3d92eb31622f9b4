// Recolouring and re-indenting through the callbacks an editor's entry in
// the instance table carries; nothing happens while one is not installed.
#pragma once

#include "editor/scintilla_editor.h"

namespace tovaro {

void recolourRange(int editorIndex, sptr start, sptr end);
void reindentLines(int editorIndex, sptr firstLine, sptr lastLine);

}  // namespace tovaro
