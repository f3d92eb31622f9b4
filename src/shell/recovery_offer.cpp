/*
 * Asks one question about all recovery copies together and carries out the answer on each of them.
 * Restoring finds the file's tab, or opens the file to get one, then makes that tab current and
 * replaces the text in the shared editor. Only the discard answer removes copies here.
 */
#include "shell/recovery_offer.h"

#include <QMessageBox>
#include <QPushButton>

#include "editor/document_text.h"
#include "project/file_opener.h"
#include "project/recovery_keeper.h"
#include "project/tab_documents.h"

namespace tovaro {
namespace {

enum class Answer { Restore, Discard, Later };

Answer ask(QWidget* window, const std::vector<RecoveryCopy>& copies) {
  QStringList names;
  for (const RecoveryCopy& copy : copies)
    names << QStringLiteral("    ") + QString::fromStdString(copy.sourcePath);
  QMessageBox box(window);
  box.setObjectName(QStringLiteral("recoveryQuestion"));
  box.setWindowTitle(QStringLiteral("Tovaro"));
  box.setIcon(QMessageBox::Question);
  box.setText(QStringLiteral("上次退出时以下文件有未保存的修改，已留下恢复副本："));
  box.setInformativeText(names.join(QLatin1Char('\n')) + QStringLiteral("\n\n恢复这些修改吗？"));
  QPushButton* restore = box.addButton(QStringLiteral("恢复"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("丢弃"), QMessageBox::DestructiveRole);
  QPushButton* later = box.addButton(QStringLiteral("以后再说"), QMessageBox::RejectRole);
  restore->setObjectName(QStringLiteral("restore"));
  discard->setObjectName(QStringLiteral("discard"));
  later->setObjectName(QStringLiteral("later"));
  box.setDefaultButton(restore);
  // Closing the box without choosing counts as the answer that changes nothing.
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == restore) return Answer::Restore;
  if (box.clickedButton() == discard) return Answer::Discard;
  return Answer::Later;
}

int tabHolding(TabDocuments& tabs, const std::string& path) {
  // Starts at 1, so tab 0 is never taken for a file's tab.
  for (int tab = 1; tab < tabs.count(); ++tab)
    if (tabs.path(tab) == path) return tab;
  return -1;
}

void restore(const RecoveryCopy& copy, FileOpener& opener, TabDocuments& tabs) {
  int tab = tabHolding(tabs, copy.sourcePath);
  if (tab < 0) {
    // openPendingFile takes no path of its own, so the pending path is borrowed for the call and
    // the previous choice put back afterwards.
    std::string chosen = opener.pendingPath();
    opener.setPendingPath(copy.sourcePath);
    opener.openPendingFile();
    opener.setPendingPath(chosen);
    tab = tabHolding(tabs, copy.sourcePath);
  }
  // Still no tab means the file could not be opened; its copy is left alone.
  if (tab < 0) return;
  tabs.selectTab(tab);
  // The editor works on the current tab's document. Had the switch not happened, the text below
  // would overwrite another file.
  if (tabs.currentTab() != tab) return;
  // The copy's text replaces the file's as one edit; it is saved in the
  // encoding it was being edited in.
  TabFile file = tabs.file(tab);
  file.encoding = copy.encoding;
  file.readOnly = false;
  tabs.setFile(tab, file);
  // Must come before the text is set, because a read-only document takes no text.
  tabs.editor().readOnly(false);
  setDocumentText(tabs.editor(), copy.utf8);
}

}  // namespace

void offerRecoveryCopies(QWidget* window, RecoveryKeeper& recovery, FileOpener& opener, TabDocuments& tabs) {
  std::vector<RecoveryCopy> copies = recovery.copiesToOffer();
  if (copies.empty()) return;
  Answer answer = ask(window, copies);
  window->activateWindow();  // back from the question: the keys are the window's again
  switch (answer) {
    case Answer::Restore:
      for (const RecoveryCopy& copy : copies) restore(copy, opener, tabs);
      break;
    case Answer::Discard:
      for (const RecoveryCopy& copy : copies) recovery.discardCopy(copy.sourcePath);
      break;
    case Answer::Later:
      break;
  }
}

}  // namespace tovaro
