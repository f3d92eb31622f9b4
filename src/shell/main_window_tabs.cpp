// Closing and cycling tabs: the close button, a middle click and Ctrl+W close
// a tab (after the unsaved-edits question); Ctrl+Tab and Ctrl+Shift+Tab
// cycle through the tabs. A tab whose file another program changed offers
// to reload it.
#include <QKeySequence>

#include "project/external_change_watcher.h"
#include "project/tab_documents.h"
#include "project/tab_strip.h"
#include "shell/close_guard.h"
#include "shell/main_window.h"
#include "shell/window_shortcut.h"

namespace tovaro {

void MainWindow::setUpTabCommands() {
  connect(controls_.tabStrip, &TabStrip::closeRequested, this, &MainWindow::closeTab);
  externalChanges_ = std::make_unique<ExternalChangeWatcher>(*tabs_, *opener_, this);
  addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_W), [this] { closeTab(tabs_->currentTab()); });
  addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { cycleTabs(1); });
  addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { cycleTabs(-1); });
  addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { cycleTabs(-1); });
}

void MainWindow::closeTab(int tab) {
  if (tab < 1 || tab >= tabs_->count()) return;
  if (!closeGuard_->confirmTabClose(tab)) return;
  tabs_->closeTab(tab);
}

void MainWindow::cycleTabs(int step) {
  TabStrip* strip = controls_.tabStrip;
  int count = strip->count();
  int current = strip->currentIndex();
  for (int i = 1; i < count; ++i) {
    int tab = ((current + step * i) % count + count) % count;
    if (strip->isSelectable(tab)) {
      tabs_->selectTab(tab);
      return;
    }
  }
}

}  // namespace tovaro
