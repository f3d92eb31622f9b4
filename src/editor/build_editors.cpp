#include "editor/build_editors.h"

#include "editor/editor_instances.h"
#include "editor/editor_style.h"

namespace tovaro {

ScintillaEditor buildEditors(QWidget* host, StyleCallback styleCallback) {
  ScintillaEditor visible;
  ScintillaEditor scratch;
  visible.create(host, styleCallback, false);
  scratch.create(host, styleCallback, true);
  int visibleIndex = static_cast<int>(editorInstances().size()) - 1;
  setScratchEditor(visibleIndex, visibleIndex + 1);
  editorObjects().push_back(visible.clone());
  editorObjects().push_back(scratch.clone());

  readColourFile();
  applyEditorStyle(visibleIndex);
  setChunkSize(visibleIndex, 8000);
  applyEditorStyle(visibleIndex + 1);
  return visible.clone();
}

}  // namespace tovaro
