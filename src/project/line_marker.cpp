#include "project/line_marker.h"

#include <Qsci/qsciscintillabase.h>

namespace tovaro {

using Sci = QsciScintillaBase;

LineMarker::LineMarker(const ScintillaEditor& editor) : editor_(editor.clone()) {}

void LineMarker::gotoAndMarkLine(int line) {
  editor_.gotoLine(line);
  if (line == lastMarkedLine_) return;
  // A handle that names no marker (none added yet, or -1) deletes nothing.
  editor_.send(Sci::SCI_MARKERDELETEHANDLE, static_cast<std::uintptr_t>(lastMarkerHandle_));
  // -1 and no marker for a line outside the document.
  lastMarkerHandle_ =
      static_cast<int>(editor_.send(Sci::SCI_MARKERADD, static_cast<std::uintptr_t>(line), 0));
  lastMarkedLine_ = line;
}

}  // namespace tovaro
