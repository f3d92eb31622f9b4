// Creation of the program's two editors on their host.
#pragma once

#include "editor/scintilla_editor.h"

class QWidget;

namespace tovaro {

class EditorRegistry;

// Creates the visible editor (number 1) and the hidden scratch editor
// (number 2) on `host` in `editors`, reads the colour file and styles both.
// Returns the visible editor's object.
ScintillaEditor buildEditors(EditorRegistry& editors, QWidget* host, StyleCallback styleCallback);

}  // namespace tovaro
