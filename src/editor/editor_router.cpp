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

using Sci = QsciScintillaBase;

template <class Key>
Key keyEvent(const QKeyEvent* qt) {
  Key key;
  key.key = static_cast<Qt::Key>(qt->key());
  key.virtualKey = virtualKeyFromQt(qt->key());
  key.modifiers = qt->modifiers();
  key.autoRepeat = qt->isAutoRepeat();
  return key;
}

template <class Button>
Button mouseEvent(const QMouseEvent* qt) {
  Button button;
  button.buttons = qt->buttons();
  button.modifiers = qt->modifiers();
  button.position = qt->position().toPoint();
  return button;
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

  connect(window, &Sci::SCN_CHARADDED, this, [this](int ch) {
    // The caret line is read here, before anything the character sets off.
    notify(CharAdded{.character = ch, .line = entry_.editor.currentLine()});
  });
  connect(window, &Sci::SCN_UPDATEUI, this, [this](int updated) { notify(UpdateUi{updated}); });
  connect(window, &Sci::SCN_MARGINCLICK, this, [this](int position, int modifiers, int margin) {
    notify(MarginClick{.modifiers = modifiers, .position = position, .margin = margin});
  });
  connect(window, &Sci::SCN_DWELLSTART, this, [this](int position, int x, int y) {
    notify(Dwell{.position = position, .x = x, .y = y, .end = false});
  });
  connect(window, &Sci::SCN_DWELLEND, this, [this](int position, int x, int y) {
    notify(Dwell{.position = position, .x = x, .y = y, .end = true});
  });
  connect(window, &Sci::SCN_CALLTIPCLICK, this, [this](int position) { notify(CallTipClick{position}); });
  // Styling and markers raise SCN_MODIFIED too; only text changes are events.
  connect(window, &Sci::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int length, int linesAdded) {
            if (!(type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT))) return;
            TextModified modified{position, type, length, linesAdded};
            raiseEvent(entry_, modified);
          });
  connect(window, &Sci::SCN_SAVEPOINTREACHED, this, [this] {
    SavePointReached reached;
    raiseEvent(entry_, reached);
  });
}

EditorInstance* EditorRouter::entryOf(const QsciScintillaBase* window) {
  if (!window) return nullptr;
  auto* router = window->findChild<EditorRouter*>(QString(), Qt::FindDirectChildrenOnly);
  return router ? &router->entry_ : nullptr;
}

template <class Event>
void EditorRouter::notify(Event event) {
  entry_.lastCaretLine = entry_.editor.currentLine();
  raiseEvent(entry_, event);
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
  return route(event);
}

// True swallows the event: the component never sees it.
bool EditorRouter::route(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto key = keyEvent<KeyDown>(static_cast<QKeyEvent*>(event));
      return raiseEvent(entry_, key);
    }
    case QEvent::KeyRelease: {
      auto key = keyEvent<KeyUp>(static_cast<QKeyEvent*>(event));
      return raiseEvent(entry_, key);
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        auto press = mouseEvent<LeftButtonDown>(mouse);
        return raiseEvent(entry_, press);
      }
      if (mouse->button() == Qt::RightButton) {
        auto press = mouseEvent<RightButtonDown>(mouse);
        return raiseEvent(entry_, press);
      }
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      auto release = mouseEvent<LeftButtonUp>(mouse);
      return raiseEvent(entry_, release);
    }
    case QEvent::ContextMenu: {
      ContextMenu menu;
      return raiseEvent(entry_, menu);
    }
    case QEvent::FocusIn: {
      FocusGained gained;
      raiseEvent(entry_, gained);
      return false;
    }
    case QEvent::FocusOut: {
      FocusLost lost;
      raiseEvent(entry_, lost);
      return false;
    }
    default:
      return false;
  }
}

}  // namespace tovaro
