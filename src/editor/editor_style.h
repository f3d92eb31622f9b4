// The program's colours, read from the chosen scheme's file (Color.cr or
// Dark.cr in the run directory), and the style set-up that applies them to an
// editor.
#pragma once

#include "editor/core/colour_scheme.h"
#include "editor/scintilla_editor.h"

namespace tovaro {

struct EditorColours {
  ColourRecord record;       // zero-filled where the file is missing
  Colour caretLineBack = 0;  // the scheme's own, not in the file
};

EditorColours readEditorColours();
// Applies the colours and the fixed editor settings to the editor.
void applyEditorStyle(const ScintillaEditor& ed, const EditorColours& colours);
// Applies only the colours and fonts, to an editor already set up: another
// scheme chosen while the program runs.
void applyEditorColours(const ScintillaEditor& ed, const EditorColours& colours);

}  // namespace tovaro
