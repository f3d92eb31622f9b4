// What the editor does with the component's key, mouse and focus messages
// before the component sees them: smart Backspace in the indentation,
// recolouring and re-indentation after a mouse selection, a paste, undo and
// redo, no context menu of the component; then the bound event routines.
#pragma once

#include "editor/editor_events.h"

namespace tovaro {

struct EditorInstance;

// True swallows the message: the component never sees it.
bool editorWindowProc(EditorInstance& entry, const EditorMessage& message);

}  // namespace tovaro
