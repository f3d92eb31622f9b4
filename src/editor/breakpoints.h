// Breakpoints: a red dot marker on a line of a tab's document. Markers live
// in the document, so a breakpoint belongs to its file's tab and moves with
// its line when text is inserted or deleted above it. F9 (on the caret's
// line) and a Ctrl+click in the line-number margin toggle one; plain margin
// clicks keep their own meaning.
//
// Only the shown document's markers can be read from the component, so the
// lines of every document are kept in its DocumentState too, read again
// whenever the shown document changes its lines or another one is shown;
// they go with the document.
#pragma once

#include <QObject>
#include <vector>

#include "editor/editor_feature.h"
#include "editor/scintilla_editor.h"

namespace tovaro {

// A feature of the visible editor: Ctrl+click in margin 0, and lines that
// follow the edits.
class Breakpoints : public QObject, public EditorFeature {
  Q_OBJECT
 public:
  // Defines the marker on the visible editor and follows its clicks and edits.
  explicit Breakpoints(const ScintillaEditor& editor, QObject* parent = nullptr);

  // Toggles a breakpoint on 0-based `line` of the shown document.
  void toggle(int line);
  void toggleOnCaretLine() { toggle(static_cast<int>(editor_.currentLine())); }
  // The 0-based lines of `document`'s breakpoints, in order.
  std::vector<int> lines(sptr document) const;
  // Call when another document is shown.
  void documentShown() { readShownDocument(); }

 signals:
  // A breakpoint of the shown document was set or removed by the user.
  void toggled(sptr document, int line, bool set);

 private:
  void onMarginClick(const MarginClick& click) override;
  void onTextModified(const TextModified& modified) override;
  void readShownDocument();

  ScintillaEditor editor_;
};

}  // namespace tovaro
