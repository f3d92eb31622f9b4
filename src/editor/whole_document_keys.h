// The keys that mean the whole document: select all, Ctrl+End (with Shift:
// select to the end), and a copy or cut whose selection reaches the end of
// the loaded text. On a long document whose rest is not loaded yet, the rest
// comes in first, so these keys act on the real document, never silently on
// its first chunks. The more-text marker tells what it is in a tooltip.
#pragma once

#include <QObject>

#include "editor/editor_feature.h"
#include "editor/scintilla_editor.h"

class QHelpEvent;

namespace tovaro {

// A feature of the visible editor (the keys) that also watches its viewport
// (the marker's tooltip).
class WholeDocumentKeys : public QObject, public EditorFeature {
  Q_OBJECT
 public:
  // Attaches to `ed`'s editor and watches its viewport; the component owns
  // the watcher.
  explicit WholeDocumentKeys(const ScintillaEditor& ed);

  // What the more-text marker's tooltip says.
  static const char* const kMoreTextTip;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onKeyDown(KeyDown& key) override;
  bool showMarkerTip(const QHelpEvent* help);

  ScintillaEditor editor_;
};

}  // namespace tovaro
