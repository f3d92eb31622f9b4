// The routines bound to the visible editor's events: they drive completion
// and keyword tips, keep the edit range with which undo and redo are
// recoloured and re-indented, and remove the error-line marker when the
// user clicks away from it.
#pragma once

#include <functional>

#include "assist/code_completion.h"
#include "assist/edit_range.h"
#include "assist/keyword_tip.h"
#include "editor/scintilla_editor.h"

namespace tovaro {

class EditorRegistry;
class LineMarker;
class TabDocuments;

class EditorEventRoutines {
 public:
  struct Parts {
    TabDocuments* tabs = nullptr;
    CodeCompletion* completion = nullptr;
    KeywordTip* keywordTip = nullptr;
    EditRange* editRange = nullptr;
    // The line marker is made later in start-up than the bindings.
    std::function<LineMarker*()> lineMarker;
    // Shows the tip of a check mark under the mouse (position, dwell end);
    // true when it did. Optional.
    std::function<bool(sptr, bool)> markTip;
  };
  EditorEventRoutines(const Parts& parts, const ScintillaEditor& editor);

  // Binds the eight routines to editor `editorIndex` of `editors` with
  // bindEvent, in the order 100001, 100009, 100008, 100010, 100002, 100011,
  // 100005, 100004.
  void bindTo(EditorRegistry& editors, int editorIndex);

  // Each returns the handled value of its event.
  int onEditorKeyDown(int key);
  int onEditorKeyUp(int key);
  void onSelectionChanged(int updated);
  void onEditorFocusLost();
  int onEditorClicked();
  // Removes marker 0 from every line (run when a chunk of a long document
  // has loaded, on the UI thread like all loading).
  void clearLineMarkers();

  bool ctrlHeld() const { return ctrlHeld_; }
  const EditRange& editRange() const { return *parts_.editRange; }

 private:
  bool tabIsOpen() const;

  Parts parts_;
  ScintillaEditor editor_;
  bool ctrlHeld_ = false;
};

}  // namespace tovaro
