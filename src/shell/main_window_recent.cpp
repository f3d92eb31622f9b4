// Recent files: Ctrl+R, or a right click on toolbar item 5 (open), shows the
// last files opened; files that are gone are greyed out. The right-click
// menu is item 5's section menu (see setUpToolbarMenus).
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>

#include "project/core/recent_files.h"
#include "project/file_opener.h"
#include "project/tab_documents.h"
#include "shell/main_window.h"
#include "shell/toolbar.h"
#include "shell/window_shortcut.h"

namespace tovaro {

void MainWindow::setUpRecentFiles() {
  recentFiles_ = std::make_unique<RecentFiles>(defaultRecentFilesPath());
  connect(opener_.get(), &FileOpener::fileOpened, this,
          [this](int tab) { recentFiles_->add(tabs_->path(tab)); });
  QToolButton* open = controls_.toolbar->itemButton(Toolbar::kOpenSource);
  addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_R),
                    [this, open] { showRecentFiles(open->mapToGlobal(QPoint(0, open->height()))); });
}

// The first section of toolbar item 5's right-click menu, and the whole of
// the Ctrl+R menu.
void MainWindow::addRecentFiles(QMenu& menu) {
  size_t listed = 0;
  if (recentFiles_) {
    for (const std::string& path : recentFiles_->paths()) {
      QString shown = QString::fromStdString(path);
      QAction* action = menu.addAction(shown);
      action->setEnabled(QFileInfo(shown).isFile());
      connect(action, &QAction::triggered, this, [this, path] { opener_->scheduleOpen(path); });
      ++listed;
    }
  }
  if (listed == 0) menu.addAction(QStringLiteral("（没有最近打开的文件）"))->setEnabled(false);
}

void MainWindow::showRecentFiles(const QPoint& at) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("recentFiles"));
  addRecentFiles(menu);
  menu.exec(at);
  activateWindow();
}

}  // namespace tovaro
