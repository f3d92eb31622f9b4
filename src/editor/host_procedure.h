// What the editor does with the component's notifications before the bound
// event routines see them: indentation and block closing on Enter,
// recolouring around every typed character, and the margin clicks (copy a
// line, toggle a fold, load more of a long document).
#pragma once

#include "editor/editor_events.h"

namespace tovaro {

struct EditorInstance;

// Handles one notification of the entry's component, then raises its event;
// returns the `handled` of a character event, else 0.
int parentWindowProc(EditorInstance& entry, const EditorNotification& notification);

}  // namespace tovaro
