// Zoom of the editor, with the output pane following it: Ctrl+= (or Ctrl++)
// and Ctrl+- step it, Ctrl+0 resets it, Ctrl+wheel over either pane steps
// it too. The component's own zoom keys count as well. The zoom is kept in
// the settings (view/zoom) and comes back at the next start.
#pragma once

#include <QObject>

#include "editor/scintilla_editor.h"

class QPlainTextEdit;

namespace tovaro {

class EditorZoom : public QObject {
  Q_OBJECT
 public:
  // The component's own range.
  static constexpr int kSmallest = -10;
  static constexpr int kLargest = 20;

  // Applies the remembered zoom; the keys work in `window` (which owns this).
  EditorZoom(const ScintillaEditor& editor, QPlainTextEdit* pane, QWidget* window);

  void zoomBy(int steps);
  void reset();
  int zoom() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // After any change of the editor's zoom: the pane follows, the setting keeps it.
  void onZoomed();
  void applyToPane();

  ScintillaEditor editor_;
  QPlainTextEdit* pane_;
};

}  // namespace tovaro
