/*
 * Keeps each breakpoint as a marker in the shown document and copies the marked line numbers into
 * that document's DocumentState. A toggle changes the marker first and then reads all marked lines
 * again; an edit that changes the line count leads to the same reading. lines() answers from the
 * copy alone, so it needs no switch of the shown document.
 */
#include "editor/breakpoints.h"

#include <Qsci/qsciscintillabase.h>

#include "editor/document_state.h"
#include "editor/marker_numbers.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;
constexpr int kMask = 1 << kBreakpointMarker;
constexpr int kNumberMargin = 0;
constexpr int kRed = 0x0000E0;  // the component's colours: red in the low byte

}  // namespace

Breakpoints::Breakpoints(const ScintillaEditor& editor, QObject* parent) : QObject(parent), editor_(editor) {
  editor_.send(Sci::SCI_MARKERDEFINE, kBreakpointMarker, Sci::SC_MARK_CIRCLE);
  editor_.send(Sci::SCI_MARKERSETFORE, kBreakpointMarker, kRed);
  editor_.send(Sci::SCI_MARKERSETBACK, kBreakpointMarker, kRed);
  attachFeature(editor_, FeatureOrder::Breakpoints, *this);
}

void Breakpoints::onMarginClick(const MarginClick& click) {
  if (click.margin == kNumberMargin && (click.modifiers & Sci::SCMOD_CTRL))
    toggle(static_cast<int>(editor_.lineFromPosition(click.position)));
}

void Breakpoints::onTextModified(const TextModified& modified) {
  if (modified.linesAdded != 0) readShownDocument();
}

void Breakpoints::toggle(int line) {
  if (line < 0) return;
  // markerGet gives one bit per marker number; masking keeps other markers on the line from
  // counting.
  bool set = (editor_.markerGet(line) & kMask) == 0;
  if (set)
    editor_.send(Sci::SCI_MARKERADD, static_cast<std::uintptr_t>(line), kBreakpointMarker);
  else
    editor_.send(Sci::SCI_MARKERDELETE, static_cast<std::uintptr_t>(line), kBreakpointMarker);
  // The copy is renewed before the signal, so a slot that calls lines() sees the new state.
  readShownDocument();
  emit toggled(editor_.send(Sci::SCI_GETDOCPOINTER), line, set);
}

std::vector<int> Breakpoints::lines(sptr document) const {
  const DocumentState* state = documentState(document);
  return state ? state->breakpointLines : std::vector<int>{};
}

void Breakpoints::readShownDocument() {
  std::vector<int> found;
  // The search includes its start line, hence line + 1. Markers on 2 and 5: searches from 0, 3 and
  // 6 give 2, 5 and -1.
  for (sptr line = editor_.send(Sci::SCI_MARKERNEXT, 0, kMask); line >= 0;
       line = editor_.send(Sci::SCI_MARKERNEXT, static_cast<std::uintptr_t>(line + 1), kMask))
    found.push_back(static_cast<int>(line));
  sptr document = editor_.send(Sci::SCI_GETDOCPOINTER);
  // Existing state takes even an empty list, which clears removed breakpoints; new state is made
  // only when there is something to keep.
  if (DocumentState* state = documentState(document))
    state->breakpointLines = std::move(found);
  else if (!found.empty())
    documentStateFor(editor_, document).breakpointLines = std::move(found);
}

}  // namespace tovaro
