#include "shell/editor_zoom.h"

#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "common/user_settings.h"
#include "shell/window_shortcut.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

// The component adds a zoom step to every style's size in points; the pane's
// font is given in pixels (about 4/3 of a point).
constexpr double kPixelsPerPoint = 4.0 / 3.0;
constexpr int kSmallestPanePixels = 6;

}  // namespace

EditorZoom::EditorZoom(const ScintillaEditor& editor, QPlainTextEdit* pane, QWidget* window)
    : QObject(window), editor_(editor), pane_(pane) {
  connect(editor_.window(), &QsciScintillaBase::SCN_ZOOM, this, &EditorZoom::onZoomed);
  for (QKeyCombination in : {Qt::CTRL | Qt::Key_Equal, Qt::CTRL | Qt::Key_Plus,
                             Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, Qt::CTRL | Qt::SHIFT | Qt::Key_Equal})
    addWindowShortcut(
        window, QKeySequence(in), [this] { zoomBy(1); }, this);
  addWindowShortcut(
      window, QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { zoomBy(-1); }, this);
  addWindowShortcut(
      window, QKeySequence(Qt::CTRL | Qt::Key_0), [this] { reset(); }, this);
  editor_.window()->viewport()->installEventFilter(this);
  pane_->viewport()->installEventFilter(this);
  pane_->installEventFilter(this);

  int remembered = settingValue(setting_keys::kZoom, 0).toInt();
  editor_.send(Sci::SCI_SETZOOM, static_cast<std::uintptr_t>(std::clamp(remembered, kSmallest, kLargest)));
  applyToPane();
}

int EditorZoom::zoom() const { return static_cast<int>(editor_.send(Sci::SCI_GETZOOM)); }

void EditorZoom::zoomBy(int steps) {
  int next = std::clamp(zoom() + steps, kSmallest, kLargest);
  if (next != zoom()) editor_.send(Sci::SCI_SETZOOM, static_cast<std::uintptr_t>(next));
}

void EditorZoom::reset() {
  if (zoom() != 0) editor_.send(Sci::SCI_SETZOOM, 0);
}

void EditorZoom::onZoomed() {
  applyToPane();
  setSettingValue(setting_keys::kZoom, zoom());
}

// The pane's own font (the style sheet's) stays the base; the zoom goes on
// its document's font.
void EditorZoom::applyToPane() {
  QFont font = pane_->font();
  if (font.pixelSize() > 0)
    font.setPixelSize(std::max(kSmallestPanePixels, font.pixelSize() + qRound(zoom() * kPixelsPerPoint)));
  else
    font.setPointSizeF(std::max(kSmallestPanePixels / kPixelsPerPoint, font.pointSizeF() + zoom()));
  pane_->document()->setDefaultFont(font);
}

bool EditorZoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
    int delta = wheel->angleDelta().y();
    if (delta != 0) zoomBy(delta > 0 ? 1 : -1);
    return true;
  }
  // A new style or font puts the pane's own font back on its document.
  if (watched == pane_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
    QTimer::singleShot(0, this, [this] { applyToPane(); });
  return false;
}

}  // namespace tovaro
