/*
 * Replaces the component's context menu by filtering events on both the component and its
 * viewport. A request builds a fresh menu, with the editing entries first and then the added
 * sections in order, so enabled states match the editor at that moment. Choosing an editing entry
 * sends key events to the component and does not call the command directly.
 */
#include "shell/editor_context_menu.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

// Ctrl, the key, and both released: what the editor's key routines see when
// the user presses the chord.
void sendControlChord(QWidget* target, Qt::Key key) {
  // sendEvent delivers before it returns, so the event can live on the stack and the four arrive
  // in order.
  auto send = [target](QEvent::Type type, int k, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(type, k, modifiers);
    QApplication::sendEvent(target, &event);
  };
  send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  send(QEvent::KeyPress, key, Qt::ControlModifier);
  send(QEvent::KeyRelease, key, Qt::ControlModifier);
  // Sent without the Ctrl modifier, as the key is up by then.
  send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
}

}  // namespace

EditorContextMenu::EditorContextMenu(QsciScintillaBase* component)
    : QObject(component), component_(component) {
  component_->installEventFilter(this);
  component_->viewport()->installEventFilter(this);
}

void EditorContextMenu::addSection(MenuSection section) { sections_.push_back(std::move(section)); }

void EditorContextMenu::addEditEntries(QMenu& menu) const {
  QsciScintillaBase* component = component_;
  // Read while the menu is built; an open menu does not follow later changes.
  bool writable = !component->SendScintilla(Sci::SCI_GETREADONLY);
  bool selected = !component->SendScintilla(Sci::SCI_GETSELECTIONEMPTY);
  struct Entry {
    const char* text;
    Qt::Key key;
    bool enabled;
  };
  const Entry entries[] = {
      {"撤销", Qt::Key_Z, writable && component->SendScintilla(Sci::SCI_CANUNDO) != 0},
      {"重做", Qt::Key_Y, writable && component->SendScintilla(Sci::SCI_CANREDO) != 0},
      {"剪切", Qt::Key_X, writable && selected},
      {"复制", Qt::Key_C, selected},
      {"粘贴", Qt::Key_V,
       writable && component->SendScintilla(Sci::SCI_CANPASTE) != 0 &&
           !QApplication::clipboard()->text().isEmpty()},
      {"全选", Qt::Key_A, true},
  };
  for (const Entry& e : entries) {
    // Splits the entries into three groups: undo and redo, then cut, copy and paste, then select
    // all.
    if (e.key == Qt::Key_X || e.key == Qt::Key_A) menu.addSeparator();
    QAction* action = menu.addAction(QString::fromUtf8(e.text));
    // Shown beside the entry only; the key itself reaches the editor as ever.
    action->setShortcut(QKeySequence(Qt::CTRL | e.key));
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setEnabled(e.enabled);
    // Guards the component's lifetime: the pointer turns null if it is destroyed, and the entry
    // then sends nothing.
    QPointer<QsciScintillaBase> target = component;
    QObject::connect(action, &QAction::triggered, component, [target, key = e.key] {
      if (target) sendControlChord(target, key);
    });
  }
}

// The component is the menu's parent, so a menu that nobody deletes goes with it.
QMenu* EditorContextMenu::buildMenu() const {
  auto* menu = new QMenu(component_);
  menu->setObjectName(QStringLiteral("editorMenu"));
  addEditEntries(*menu);
  for (const MenuSection& fill : sections_) {
    menu->addSeparator();
    fill(*menu);
  }
  return menu;
}

void EditorContextMenu::popUp(const QPoint& at) {
  QMenu* menu = buildMenu();
  // popup returns while the menu is still open, so the menu lives on the heap and is deleted when
  // it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(at);
}

bool EditorContextMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ContextMenu) return false;
  auto* request = static_cast<QContextMenuEvent*>(event);
  // A request that reaches the viewport, or comes from the mouse, carries the position to use;
  // only a keyboard request on the component itself goes to the caret.
  if (watched == component_->viewport() || request->reason() == QContextMenuEvent::Mouse) {
    popUp(request->globalPos());
  } else {
    // The Menu key: the menu opens at the caret.
    long caret = component_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    // These points are relative to the text area, hence the mapping through the viewport below.
    QPoint point(static_cast<int>(component_->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0, caret)),
                 static_cast<int>(component_->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0, caret)));
    popUp(component_->viewport()->mapToGlobal(point));
  }
  // The editor's own routines see the request next and swallow it, so the
  // component's menu never opens.
  return false;
}

}  // namespace tovaro
