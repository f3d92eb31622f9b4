#include "editor/long_document.h"

#include <Qsci/qsciscintillabase.h>

#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "editor/core/chunk_cut.h"
#include "editor/document_state.h"
#include "editor/editor_registry.h"
#include "editor/highlighter.h"
#include "editor/reindent.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

// The deferred rest of `document`; nullptr when none is waiting.
std::string* deferredRest(sptr document) {
  DocumentState* state = documentState(document);
  return state && !state->deferredRest.empty() ? &state->deferredRest : nullptr;
}

void placeMoreTextMarker(const ScintillaEditor& view, sptr line) {
  view.markerDefine(kMoreTextMarker, Sci::SC_MARK_ARROWS);
  view.send(Sci::SCI_MARKERADD, line, kMoreTextMarker);
}

// Colours `chunk` alone in the scratch editor and returns its cells
// (character and style byte pairs, without the closing zero pair).
std::string colourInScratch(EditorInstance& scratchEntry, const std::string& chunk) {
  const ScintillaEditor& scratch = scratchEntry.editor;
  // The scratch text is thrown away each time; keeping its undo history
  // would only hold every chunk in memory.
  scratch.send(Sci::SCI_SETUNDOCOLLECTION, 0);
  scratch.send(Sci::SCI_SETREADONLY, 0);
  scratch.send(Sci::SCI_CLEARALL);
  scratch.send(Sci::SCI_APPENDTEXT, chunk.size(), reinterpret_cast<sptr>(chunk.data()));
  if (scratchEntry.styleCallback) scratchEntry.styleCallback(scratch, 0, scratch.length());
  std::string cells = scratch.styledText(0, 0);
  cells.resize(cells.size() - std::min<size_t>(cells.size(), 2));
  return cells;
}

// Appends `cells` at the end of the document `view` shows, returns the first
// new line. The load is no edit of the user's: it ignores the read-only
// switch (a run or an undecodable file sets it) and stays out of the undo
// history, so an undo can never take loaded text out of the document while
// the save still writes the rest after it.
sptr appendCells(const ScintillaEditor& view, const std::string& cells) {
  sptr firstNewLine = view.lineCount();
  bool readOnly = view.readOnly();
  bool collecting = view.send(Sci::SCI_GETUNDOCOLLECTION) != 0;
  view.readOnly(false);
  view.send(Sci::SCI_SETUNDOCOLLECTION, 0);
  view.gotoPos(view.length());
  view.addStyledText(cells);
  view.send(Sci::SCI_SETUNDOCOLLECTION, collecting);
  view.readOnly(readOnly);
  return firstNewLine;
}

}  // namespace

sptr splitLongText(EditorInstance& entry, std::string rest) {
  const ScintillaEditor& ed = entry.editor;
  sptr document = ed.document();
  documentStateFor(ed, document).deferredRest = std::move(rest);
  // An undo of setting the text would bring an old text back with this
  // rest still after it: a text that is set starts a new undo history.
  ed.send(Sci::SCI_EMPTYUNDOBUFFER);
  placeMoreTextMarker(ed, kLastLineShownFirst);
  return kLastLineShownFirst;
}

void requestNextChunk(EditorInstance& entry, bool wholeRest) {
  const ScintillaEditor& ed = entry.editor;
  if (!ed.window()) return;
  sptr document = ed.document();
  if (!deferredRest(document)) return;

  // The document has one more-text marker; its handle may belong to the
  // document of another tab, so the marker is removed by number.
  ed.send(Sci::SCI_MARKERDELETEALL, kMoreTextMarker);
  QPointer<QsciScintillaBase> window = ed.window();
  bool hadFocus = window->hasFocus();
  window->setEnabled(false);
  // Held until the load ran, so the document outlives a tab that goes away.
  ed.send(Sci::SCI_ADDREFDOCUMENT, 0, document);

  // The timer belongs to the window: it never runs after the window went.
  QTimer::singleShot(0, window, [document, wholeRest, window, hadFocus] {
    EditorInstance* self = editorEntry(window);
    if (!self) return;
    loadNextChunk(*self, document, wholeRest);
    self->editor.send(Sci::SCI_RELEASEDOCUMENT, 0, document);
    window->setEnabled(true);
    if (hadFocus) window->setFocus(Qt::OtherFocusReason);
    ChunkLoaded loaded{self->editorIndex};
    raiseEvent(*self, loaded);
  });
}

void loadNextChunk(EditorInstance& entry, sptr document, bool wholeRest) {
  EditorInstance* scratchEntry = entry.scratch;
  if (!scratchEntry || scratchEntry == &entry) return;
  std::string* deferred = deferredRest(document);
  if (!deferred) return;

  std::string& rest = *deferred;
  size_t length = wholeRest ? rest.size() : chunkLength(rest, static_cast<size_t>(entry.chunkSize));
  std::string chunk = rest.substr(0, length);
  rest.erase(0, length);
  bool more = !rest.empty();
  std::string cells = colourInScratch(*scratchEntry, chunk);

  // The chunk goes to the document it was asked for. When the visible editor
  // shows another one meanwhile, the scratch editor shows that document for
  // the append (markers, styles and fold levels belong to the document).
  const ScintillaEditor& visible = entry.editor;
  const ScintillaEditor& scratch = scratchEntry->editor;
  bool shown = visible.document() == document;
  sptr scratchDocument = 0;
  if (!shown) {
    scratchDocument = scratch.document();
    scratch.send(Sci::SCI_ADDREFDOCUMENT, 0, scratchDocument);
    scratch.setDocument(document);
  }
  const ScintillaEditor& view = shown ? visible : scratch;

  sptr firstNewLine = appendCells(view, cells);
  sptr lastLine = view.lineCount() - 1;
  // A block comment may begin above the join; the scratch editor saw only
  // its end.
  styleDocumentBlockComments(view);
  // The walk goes on from the last old line (lines appended at the end
  // start at the base fold level and say nothing), so a chunk costs the same
  // however much of the document is loaded.
  continueFoldLevels(view, firstNewLine, lastLine);
  if (shown) view.gotoLine(lastLine);
  if (more) placeMoreTextMarker(view, lastLine);

  if (!shown) {
    scratch.setDocument(scratchDocument);
    scratch.send(Sci::SCI_RELEASEDOCUMENT, 0, scratchDocument);
  }
  if (!more) forgetDeferredText(entry, document);
}

bool loadWholeRest(const ScintillaEditor& ed) {
  EditorInstance* entry = editorEntry(ed);
  if (!entry || deferredTextOf(ed, ed.document()).empty()) return false;
  // A load requested by a click and still waiting finds nothing left.
  ed.send(Sci::SCI_MARKERDELETEALL, kMoreTextMarker);
  loadNextChunk(*entry, ed.document(), true);
  ChunkLoaded loaded{entry->editorIndex};
  raiseEvent(*entry, loaded);
  return true;
}

void forgetDeferredText(EditorInstance&, sptr document) {
  if (DocumentState* state = documentState(document)) std::string().swap(state->deferredRest);
}

}  // namespace tovaro
