/*
 * Creates the visible editor and then the scratch editor, links the first to the second and styles
 * both from a single reading of the colours.
 */
#include "editor/build_editors.h"

#include "editor/editor_registry.h"
#include "editor/editor_style.h"
#include "editor/whole_document_keys.h"

namespace tovaro {

ScintillaEditor buildEditors(EditorRegistry& editors, QWidget* host, StyleCallback styleCallback) {
  // This reference is used after the second create(), so the registry must not move its instances.
  EditorInstance& visible = editors.create(host, styleCallback, false);
  EditorInstance& scratch = editors.create(host, styleCallback, true);
  visible.scratch = &scratch;

  EditorColours colours = readEditorColours();
  applyEditorStyle(visible.editor, colours);
  visible.chunkSize = 8000;
  new WholeDocumentKeys(visible.editor);  // owned by the component
  applyEditorStyle(scratch.editor, colours);
  return visible.editor;
}

}  // namespace tovaro
