// The main window's guard against lost edits: the close question, recovery
// copies and their offer at start, and the end of a session.
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include "project/core/recovery_store.h"
#include "project/last_session.h"
#include "project/recovery_keeper.h"
#include "project/unsaved_tabs.h"
#include "runner/run_pipeline.h"
#include "shell/close_guard.h"
#include "shell/main_window.h"
#include "shell/recovery_offer.h"

namespace tovaro {

// Unsaved edits are never lost without a question; recovery copies are
// kept while edits are unsaved and offered once the window is up.
void MainWindow::setUpCloseGuard() {
  unsavedTabs_ = std::make_unique<UnsavedTabs>(*tabs_);
  recovery_ = std::make_unique<RecoveryKeeper>(*tabs_, *unsavedTabs_, *saver_, defaultRecoveryFolder());
  closeGuard_ = std::make_unique<CloseGuard>(*tabs_, *saver_, *unsavedTabs_, *recovery_, this);
  lastSession_ = std::make_unique<LastSession>(*tabs_, *opener_);
#ifndef QT_NO_SESSIONMANAGER
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { endSession(); });
#endif
  QTimer::singleShot(0, this, [this] { offerRecoveryCopies(this, *recovery_, *opener_, *tabs_); });
}

void MainWindow::endSession() {
  lastSession_->remember();
  closeGuard_->endSession();
}

void MainWindow::reopenLastSession() { lastSession_->reopen(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closeGuard_->confirmWindowClose()) {
    lastSession_->remember();
    pipeline_->endForExit();  // nothing of the run outlives the window
    event->accept();
  } else
    event->ignore();
}

}  // namespace tovaro
