// Shows the keyword tip for the word under the resting mouse, read afresh
// from the tip files at every dwell start, and closes it at dwell end.
#pragma once

#include <string>

#include "editor/scintilla_editor.h"

namespace tovaro {

class KeywordTip {
 public:
  // `tipFolder`: the folder of the *.tkts files (libs/ in the run directory).
  KeywordTip(const ScintillaEditor& editor, std::string tipFolder);

  // position -1: the mouse is not over text.
  void showKeywordTip(sptr position, bool dwellEnd);

  // The call tip's text (UTF-8) as last shown; empty after a dwell end or
  // when the last dwell found no tip.
  const std::string& shownText() const { return shownText_; }

 private:
  ScintillaEditor editor_;
  std::string tipFolder_;
  std::string shownText_;
};

}  // namespace tovaro
