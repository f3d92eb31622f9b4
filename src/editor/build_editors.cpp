#include "editor/build_editors.h"

#include "editor/editor_registry.h"
#include "editor/editor_style.h"

namespace tovaro {

ScintillaEditor buildEditors(EditorRegistry& editors, QWidget* host, StyleCallback styleCallback) {
  EditorInstance& visible = editors.create(host, styleCallback, false);
  EditorInstance& scratch = editors.create(host, styleCallback, true);
  visible.scratch = &scratch;

  EditorColours colours = readEditorColours();
  applyEditorStyle(visible.editor, colours);
  visible.chunkSize = 8000;
  applyEditorStyle(scratch.editor, colours);
  return visible.editor;
}

}  // namespace tovaro
