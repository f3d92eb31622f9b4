// The lines of the most recent editing action, with which undo and redo are
// recoloured and re-indented. Completion and the editor's event routines
// share one.
#pragma once

#include "editor/scintilla_editor.h"

namespace tovaro {

struct EditRange {
  sptr firstLine = 0;
  sptr lastLine = 0;
};

}  // namespace tovaro
