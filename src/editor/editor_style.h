// The program's colour record, read once from Color.cr in the run directory,
// and the style set-up that applies it to an editor.
#pragma once

#include "editor/colour_scheme.h"

namespace tovaro {

// Zero-filled until readColourFile runs.
ColourRecord& colourRecord();
// Fills the record from Color.cr in the run directory (missing file: no change).
void readColourFile();
// Applies the record and the fixed editor settings to the editor object with
// that number.
void applyEditorStyle(int editorIndex);

}  // namespace tovaro
