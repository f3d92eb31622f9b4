#include "editor/whole_document_keys.h"

#include <QHelpEvent>
#include <QKeySequence>
#include <QToolTip>

#include "editor/editor_registry.h"
#include "editor/long_document.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

constexpr int kMarginNumbers = 0;

// As QKeyEvent::matches: the key with its modifiers, keypad and group
// switch aside, is one of the platform's bindings of `standard`.
bool matches(const KeyDown& key, QKeySequence::StandardKey standard) {
  Qt::KeyboardModifiers modifiers = key.modifiers & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  return QKeySequence::keyBindings(standard).contains(QKeySequence(QKeyCombination(modifiers, key.key)));
}

}  // namespace

const char* const WholeDocumentKeys::kMoreTextTip =
    "文件较长，后面的部分尚未载入。\n单击此标记载入下一段，Shift+单击载入全部。";

WholeDocumentKeys::WholeDocumentKeys(const ScintillaEditor& ed) : QObject(ed.window()), editor_(ed) {
  attachFeature(ed, FeatureOrder::WholeDocumentKeys, *this);
  ed.window()->viewport()->installEventFilter(this);
}

bool WholeDocumentKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip && watched == editor_.window()->viewport())
    return showMarkerTip(static_cast<QHelpEvent*>(event));
  return false;
}

void WholeDocumentKeys::onKeyDown(KeyDown& key) {
  bool toEnd = matches(key, QKeySequence::SelectAll) || matches(key, QKeySequence::MoveToEndOfDocument) ||
               matches(key, QKeySequence::SelectEndOfDocument);
  bool copies = matches(key, QKeySequence::Copy) || matches(key, QKeySequence::Cut);
  if (!toEnd && !copies) return;
  if (deferredTextOf(editor_, editor_.document()).empty()) return;
  sptr loadedEnd = editor_.length();
  sptr anchor = editor_.send(Sci::SCI_GETANCHOR);
  sptr caret = editor_.currentPos();
  if (copies && anchor != loadedEnd && caret != loadedEnd) return;
  loadWholeRest(editor_);
  // The load moved the caret; the key then acts on the selection as it was,
  // and a selection that reached the loaded end now reaches the real one.
  sptr end = editor_.length();
  editor_.setSelection(copies && anchor == loadedEnd ? end : anchor,
                       copies && caret == loadedEnd ? end : caret);
}

bool WholeDocumentKeys::showMarkerTip(const QHelpEvent* help) {
  const ScintillaEditor& ed = editor_;
  int marginWidth = static_cast<int>(ed.send(Sci::SCI_GETMARGINWIDTHN, kMarginNumbers));
  if (help->pos().x() >= marginWidth) return false;
  sptr position =
      ed.send(Sci::SCI_POSITIONFROMPOINT, static_cast<std::uintptr_t>(marginWidth), help->pos().y());
  sptr line = ed.lineFromPosition(position);
  if ((ed.markerGet(line) & (1 << kMoreTextMarker)) == 0) return false;
  QToolTip::showText(help->globalPos(), QString::fromUtf8(kMoreTextTip), ed.window()->viewport());
  return true;
}

}  // namespace tovaro
