// Setting a document's whole text the way the editor shows documents: the
// document's old deferred rest goes, a long text is cut (its first 1001
// lines are shown, the rest waits as deferred text), and what is shown is
// coloured and gets fold levels. The text keeps its bytes: no indentation
// is written.
#pragma once

#include <string>

#include "editor/scintilla_editor.h"

namespace tovaro {

// Sets `utf8` as the text of the document `ed` shows, through the editor's
// registry entry; nothing happens for an editor without one. The text ends
// at its first zero byte, as the component's text does.
void setDocumentText(const ScintillaEditor& ed, const std::string& utf8);

}  // namespace tovaro
