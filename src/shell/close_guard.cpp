/*
 * Stands between a close request and the close itself. Both confirm calls pick the tabs concerned
 * and hand them to settle(), which puts one question through ask() and turns the answer into
 * saves, dropped recovery copies or a refusal. Once endSession() has run, both confirm calls
 * return true without asking.
 */
#include "shell/close_guard.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "project/file_saver.h"
#include "project/recovery_keeper.h"
#include "project/tab_documents.h"
#include "project/unsaved_tabs.h"

namespace tovaro {

CloseGuard::CloseGuard(TabDocuments& tabs, FileSaver& saver, const UnsavedTabs& unsaved,
                       RecoveryKeeper& recovery, QWidget* window)
    : tabs_(tabs), saver_(saver), unsaved_(unsaved), recovery_(recovery), window_(window) {}

bool CloseGuard::confirmWindowClose() {
  if (sessionEnding_) return true;
  return settle(unsaved_.list(), false);
}

bool CloseGuard::confirmTabClose(int tab) {
  if (sessionEnding_ || !unsaved_.isUnsaved(tab)) return true;
  return settle({tab}, true);
}

void CloseGuard::endSession() {
  sessionEnding_ = true;
  recovery_.writeCopies();
}

bool CloseGuard::settle(const std::vector<int>& tabs, bool oneTab) {
  if (tabs.empty()) return true;
  switch (ask(tabs, oneTab)) {
    case Answer::Cancel:
      return false;
    case Answer::Discard:
      // Only this answer drops the copies here; Cancel and a failed save return without touching
      // them.
      for (int tab : tabs) recovery_.discardCopy(tabs_.path(tab));
      return true;
    // With three tabs and a failure at the second, the first stays saved, the third is not tried
    // and the close is refused.
    case Answer::Save:
      // The first failure stops: its tab stays current and the pane says why.
      for (int tab : tabs)
        if (!saver_.saveTab(tab)) return false;
      return true;
  }
  return false;
}

CloseGuard::Answer CloseGuard::ask(const std::vector<int>& tabs, bool oneTab) {
  QStringList names;
  for (int tab : tabs) {
    QString path = QString::fromStdString(tabs_.path(tab));
    // One arg() call takes both values, so a "%2" inside a title is not mistaken for the
    // placeholder.
    names << QStringLiteral("    %1    %2").arg(tabs_.title(tab), QFileInfo(path).absolutePath());
  }
  QMessageBox box(window_);
  box.setObjectName(QStringLiteral("closeQuestion"));
  box.setWindowTitle(QStringLiteral("Tovaro"));
  box.setIcon(QMessageBox::Warning);
  box.setText(oneTab ? QStringLiteral("此文件有未保存的修改：") : QStringLiteral("以下文件有未保存的修改："));
  box.setInformativeText(names.join(QLatin1Char('\n')) + QStringLiteral("\n\n关闭前要保存吗？"));
  QPushButton* save =
      box.addButton(oneTab ? QStringLiteral("保存") : QStringLiteral("保存全部"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
  save->setObjectName(QStringLiteral("save"));
  discard->setObjectName(QStringLiteral("discard"));
  cancel->setObjectName(QStringLiteral("cancel"));
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  window_->activateWindow();
  // Escape counts as a click on the cancel button, and whatever is neither save nor discard ends
  // as Cancel, so the tabs stay open.
  if (box.clickedButton() == save) return Answer::Save;
  if (box.clickedButton() == discard) return Answer::Discard;
  return Answer::Cancel;
}

}  // namespace tovaro
