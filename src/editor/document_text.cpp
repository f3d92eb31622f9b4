#include "editor/document_text.h"

#include <Qsci/qsciscintillabase.h>

#include <string_view>

#include "editor/core/chunk_cut.h"
#include "editor/editor_registry.h"
#include "editor/long_document.h"
#include "editor/reindent.h"

namespace tovaro {

void setDocumentText(const ScintillaEditor& ed, const std::string& utf8) {
  EditorInstance* entry = editorEntry(ed);
  if (!entry) return;
  // The document's old rest and its marker go with its old text.
  forgetDeferredText(*entry, ed.document());
  ed.send(QsciScintillaBase::SCI_MARKERDELETEALL, kMoreTextMarker);
  // A long text is cut before it goes in: the component never holds more
  // than its first 1001 lines at once. Only an editor with a scratch editor
  // (the visible one) cuts.
  std::string_view whole(utf8.c_str());
  size_t cut = std::string_view::npos;
  if (entry->scratch) cut = lineEndOffset(whole, kLastLineShownFirst);
  ed.setText(std::string(cut == std::string_view::npos ? whole : whole.substr(0, cut)));
  sptr lastLine = ed.lineCount();
  if (cut != std::string_view::npos) lastLine = splitLongText(*entry, std::string(whole.substr(cut)));
  if (entry->styleCallback) entry->styleCallback(ed, 0, ed.length());
  setFoldLevels(ed, 0, lastLine);
}

}  // namespace tovaro
