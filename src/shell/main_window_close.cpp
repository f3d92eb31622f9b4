// The main window's guard against lost edits: the close question, recovery
// copies and their offer at start, and the end of a session.
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include "build/run_pipeline.h"
#include "project/recovery_keeper.h"
#include "project/recovery_store.h"
#include "project/unsaved_tabs.h"
#include "shell/close_guard.h"
#include "shell/main_window.h"
#include "shell/recovery_offer.h"

namespace tovaro {

// Unsaved edits are never lost without a question; recovery copies are
// kept while edits are unsaved and offered once the window is up.
void MainWindow::setUpCloseGuard() {
  m_unsavedTabs = std::make_unique<UnsavedTabs>(*m_tabs);
  m_recovery = std::make_unique<RecoveryKeeper>(*m_tabs, *m_unsavedTabs, *m_saver, defaultRecoveryFolder());
  m_closeGuard = std::make_unique<CloseGuard>(*m_tabs, *m_saver, *m_unsavedTabs, *m_recovery, this);
#ifndef QT_NO_SESSIONMANAGER
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { endSession(); });
#endif
  QTimer::singleShot(0, this, [this] { offerRecoveryCopies(this, *m_recovery, *m_opener, *m_tabs); });
}

void MainWindow::endSession() { m_closeGuard->endSession(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_closeGuard->confirmWindowClose()) {
    m_pipeline->endForExit();  // nothing of the run outlives the window
    event->accept();
  } else
    event->ignore();
}

}  // namespace tovaro
