// Find and replace (Ctrl+F, Ctrl+H, F3, Shift+F3) and go to line (Ctrl+G),
// also from the editor's right-click menu.
#include <QInputDialog>
#include <QKeySequence>
#include <QMenu>

#include "editor/editor_host.h"
#include "shell/editor_context_menu.h"
#include "shell/find_bar.h"
#include "shell/main_window.h"
#include "shell/window_shortcut.h"

namespace tovaro {

void MainWindow::setUpFindBar() {
  // Has to exist before a shortcut below can fire, since the handlers use findBar_ without a
  // check.
  findBar_ = new FindBar(editor_, controls_.editorHost);
  addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_F), [this] { findBar_->open(false); });
  addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_H), [this] { findBar_->open(true); });
  addWindowShortcut(this, QKeySequence(Qt::Key_F3), [this] { findBar_->findNext(true); });
  addWindowShortcut(this, QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { findBar_->findNext(false); });
  addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_G), [this] { goToLine(); });

  editorMenu_ = new EditorContextMenu(editor_.window());
  editorMenu_->addSection([this](QMenu& menu) {
    QAction* find = menu.addAction(QStringLiteral("查找/替换…"), this, [this] { findBar_->open(false); });
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // With this context the entry shows its keys without competing for them. A wider context would
    // make Ctrl+F ambiguous with the window shortcut set up above, and Qt then runs neither.
    find->setShortcutContext(Qt::WidgetShortcut);
    QAction* line = menu.addAction(QStringLiteral("转到行…"), this, [this] { goToLine(); });
    line->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    line->setShortcutContext(Qt::WidgetShortcut);
  });
}

void MainWindow::goToLine() {
  int lines = static_cast<int>(editor_.lineCount());
  QInputDialog dialog(this);
  dialog.setObjectName(QStringLiteral("goToLine"));
  dialog.setWindowTitle(QStringLiteral("转到行"));
  dialog.setLabelText(QStringLiteral("行号（1 - %1）：").arg(lines));
  dialog.setInputMode(QInputDialog::IntInput);
  dialog.setIntRange(1, lines);
  // The editor counts lines from 0 and the dialog from 1. With the caret on index 4 of 10 lines
  // the dialog offers 5 in the range 1 to 10, and an answer of 7 goes to index 6.
  dialog.setIntValue(static_cast<int>(editor_.currentLine()) + 1);
  bool accepted = dialog.exec() == QDialog::Accepted;
  // Done on cancel too, as is the focus call below, so that typing continues in the editor either
  // way.
  activateWindow();
  if (accepted) editor_.gotoLine(dialog.intValue() - 1);
  editor_.grabFocus();
}

}  // namespace tovaro
