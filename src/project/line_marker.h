// The editor's line marker: marker 0 (the red arrow) on the line reached last
// by the navigator or by the compiler messages. One object per visible
// editor; everyone who moves or removes the marker goes through it.
#pragma once

#include "editor/scintilla_editor.h"

namespace tovaro {

class LineMarker {
 public:
  explicit LineMarker(const ScintillaEditor& editor);

  // Moves the caret to the start of the 0-based line (the editor clamps a
  // line outside the document) and the marker with it. The marker is only
  // moved when the line differs from the last marked one.
  void gotoAndMarkLine(int line);
  // The marker was removed by other means (a click): the next call for any
  // line, including the last marked one, marks it again.
  void forgetMarkedLine() { lastMarkedLine_ = -1; }

  int lastMarkedLine() const { return lastMarkedLine_; }
  int lastMarkerHandle() const { return lastMarkerHandle_; }

 private:
  ScintillaEditor editor_;
  // Line 0 with handle 0 at start: the first call for line 0 adds no marker.
  int lastMarkedLine_ = 0;
  int lastMarkerHandle_ = 0;
};

}  // namespace tovaro
