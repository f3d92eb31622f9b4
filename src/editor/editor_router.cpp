#include "editor/editor_router.h"

#include <Qsci/qsciscintillabase.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "editor/editor_registry.h"
#include "editor/virtual_keys.h"

namespace tovaro {
namespace {

std::intptr_t packPoint(const QPoint& point) {
  return static_cast<std::intptr_t>(((point.y() & 0xFFFF) << 16) | (point.x() & 0xFFFF));
}

// Key-message lParam: repeat count 1, bit 30 for an auto-repeat, bits 30 and
// 31 for a release, as Windows sets them.
std::intptr_t keyLParam(const QKeyEvent* key) {
  std::intptr_t lParam = 1;
  if (key->type() == QEvent::KeyRelease)
    lParam |= (std::intptr_t{1} << 30) | (std::intptr_t{1} << 31);
  else if (key->isAutoRepeat())
    lParam |= std::intptr_t{1} << 30;
  return lParam;
}

bool translate(const QEvent* event, EditorMessage& message) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* key = static_cast<const QKeyEvent*>(event);
      message.message = event->type() == QEvent::KeyPress ? kWmKeyDown : kWmKeyUp;
      message.wParam = static_cast<std::uintptr_t>(virtualKeyFromQt(key->key()));
      message.lParam = keyLParam(key);
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<const QMouseEvent*>(event);
      bool press = event->type() == QEvent::MouseButtonPress;
      if (mouse->button() == Qt::LeftButton)
        message.message = press ? kWmLeftButtonDown : kWmLeftButtonUp;
      else if (mouse->button() == Qt::RightButton)
        message.message = press ? kWmRightButtonDown : kWmRightButtonUp;
      else
        return false;
      message.wParam = mouseKeyFlags(mouse->buttons(), mouse->modifiers());
      message.lParam = packPoint(mouse->position().toPoint());
      return true;
    }
    case QEvent::ContextMenu:
      message.message = kWmContextMenu;
      message.lParam = packPoint(static_cast<const QContextMenuEvent*>(event)->globalPos());
      return true;
    case QEvent::FocusIn:
      message.message = kWmSetFocus;
      return true;
    case QEvent::FocusOut:
      message.message = kWmKillFocus;
      return true;
    default:
      return false;
  }
}

// A Ctrl or Alt chord never types: the component would insert the text a
// key carries (Ctrl+= gives "=" on X11) when the chord is no command of its
// own. Ctrl and Alt together are left alone: that is AltGr on Windows.
bool isTypingChord(const QKeyEvent* key) {
  Qt::KeyboardModifiers chord = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (chord != Qt::ControlModifier && chord != Qt::AltModifier) return false;
  return !key->text().isEmpty() && key->text().front().isPrint();
}

}  // namespace

EditorRouter::EditorRouter(QsciScintillaBase* window, EditorInstance& entry)
    : QObject(window), window_(window), entry_(entry) {
  window->installEventFilter(this);
  window->viewport()->installEventFilter(this);

  connect(window, &QsciScintillaBase::SCN_CHARADDED, this,
          [this](int ch) { notify({.code = kScnCharAdded, .ch = ch}); });
  connect(window, &QsciScintillaBase::SCN_UPDATEUI, this,
          [this](int updated) { notify({.code = kScnUpdateUi, .updated = updated}); });
  connect(window, &QsciScintillaBase::SCN_MARGINCLICK, this, [this](int position, int modifiers, int margin) {
    notify({.code = kScnMarginClick, .position = position, .modifiers = modifiers, .margin = margin});
  });
  connect(window, &QsciScintillaBase::SCN_DWELLSTART, this, [this](int position, int x, int y) {
    notify({.code = kScnDwellStart, .position = position, .x = x, .y = y});
  });
  connect(window, &QsciScintillaBase::SCN_DWELLEND, this, [this](int position, int x, int y) {
    notify({.code = kScnDwellEnd, .position = position, .x = x, .y = y});
  });
  connect(window, &QsciScintillaBase::SCN_CALLTIPCLICK, this,
          [this](int position) { notify({.code = kScnCallTipClick, .position = position}); });
}

EditorInstance* EditorRouter::entryOf(const QsciScintillaBase* window) {
  if (!window) return nullptr;
  auto* router = window->findChild<EditorRouter*>(QString(), Qt::FindDirectChildrenOnly);
  return router ? &router->entry_ : nullptr;
}

void EditorRouter::notify(const EditorNotification& notification) {
  entry_.lastCaretLine = entry_.editor.currentLine();
  if (entry_.hostProcedure)
    entry_.hostProcedure(entry_, notification);
  else
    raiseHostEvents(entry_, notification);
}

bool EditorRouter::eventFilter(QObject* watched, QEvent* event) {
  // Keys and focus reach the component itself, mouse events its viewport;
  // the context menu comes to either (the Menu key's to the component).
  bool fromViewport = watched != window_;
  bool isMouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
  if (event->type() != QEvent::ContextMenu && isMouse != fromViewport) return false;
  if (event->type() == QEvent::KeyPress && isTypingChord(static_cast<QKeyEvent*>(event))) {
    // The same key without its text takes the usual way, through here.
    auto* key = static_cast<QKeyEvent*>(event);
    QKeyEvent silent(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                     key->nativeVirtualKey(), key->nativeModifiers(), QString(), key->isAutoRepeat());
    QCoreApplication::sendEvent(window_, &silent);
    return true;
  }
  EditorMessage message;
  if (!translate(event, message)) return false;
  if (entry_.windowProcedure) return entry_.windowProcedure(entry_, message);
  return raiseWindowEvents(entry_, message);
}

}  // namespace tovaro
