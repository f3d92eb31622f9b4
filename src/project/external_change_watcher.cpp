/*
 * Collects change notices in changed_ and acts on a path only while its tab is current, because
 * text is compared and replaced through the one editor that shows it. Notices and tab switches
 * restart the same timer, whose end runs checkCurrentTab. That check reads the file once, and the
 * bytes it compared are the ones reloadCurrentTab later puts in the tab.
 */
#include "project/external_change_watcher.h"

#include <Qsci/qsciscintillabase.h>

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "common/core/source_file.h"
#include "editor/document_text.h"
#include "project/file_opener.h"
#include "project/tab_documents.h"

namespace tovaro {

using Sci = QsciScintillaBase;

ExternalChangeWatcher::ExternalChangeWatcher(TabDocuments& tabs, FileOpener& opener, QWidget* window)
    : tabs_(tabs), window_(window) {
  // The opener emits fileOpened after giving the tab its path, so the lookup works here. A name
  // with no file yet is not watched.
  connect(&opener, &FileOpener::fileOpened, this, [this](int tab) {
    QString path = QString::fromStdString(tabs_.path(tab));
    if (!path.isEmpty() && QFileInfo::exists(path)) watcher_.addPath(path);
  });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &ExternalChangeWatcher::onFileChanged);
  connect(&tabs_, &TabDocuments::currentTabChanged, this, [this] { settle_.start(); });
  settle_.setSingleShot(true);
  settle_.setInterval(100);
  connect(&settle_, &QTimer::timeout, this, &ExternalChangeWatcher::checkCurrentTab);
}

void ExternalChangeWatcher::onFileChanged(const QString& path) {
  changed_.insert(path.toStdString());
  // A file replaced by a rename is no longer watched: watch the new one.
  if (!watcher_.files().contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
  // Starting a running timer restarts it: notices at 0, 40 and 80 ms give one check at about 180
  // ms.
  settle_.start();
}

void ExternalChangeWatcher::checkCurrentTab() {
  // The question box runs its own event loop, so the timer can fire while it is open; this stops a
  // second box.
  if (asking_) return;
  int tab = tabs_.currentTab();
  std::string path = tabs_.path(tab);
  if (path.empty() || !changed_.count(path)) return;
  if (!watcher_.files().contains(QString::fromStdString(path)) &&
      QFileInfo::exists(QString::fromStdString(path)))
    watcher_.addPath(QString::fromStdString(path));
  // Until a read succeeds the path stays in changed_, so a later check tries again.
  std::optional<std::string> bytes = readFileBytes(path);
  if (!bytes) return;  // gone for now: the tab keeps its text
  changed_.erase(path);
  ++changesChecked_;
  TabFile file = tabs_.file(tab);
  if (encodeSourceText(tabs_.currentText(), file.encoding) == bytes->substr(0, bytes->find('\0'))) return;
  const ScintillaEditor& editor = tabs_.editor();
  bool unsaved = editor.send(Sci::SCI_GETMODIFY) != 0;
  if (unsaved && !askToReload(tabs_.title(tab))) return;
  // The current tab may have changed while the box was open, and a reload writes into whichever
  // tab is shown.
  if (tabs_.currentTab() == tab) reloadCurrentTab(*bytes);
}

void ExternalChangeWatcher::reloadCurrentTab(const std::string& bytes) {
  int tab = tabs_.currentTab();
  SourceText source = decodeSourceBytes(bytes);
  if (source.readOnly) return;  // not a text the editor could hold: keep the tab as it is
  const ScintillaEditor& editor = tabs_.editor();
  sptr caret = editor.currentPos();
  sptr firstLine = editor.firstVisibleLine();
  bool locked = editor.readOnly();  // a run's lock stays on
  // Scintilla ignores text changes in a read-only document, so the lock is lifted for the
  // replacement.
  editor.readOnly(false);
  setDocumentText(editor, source.utf8);
  // Without this, undo could bring back the text from before the reload.
  editor.send(Sci::SCI_EMPTYUNDOBUFFER);
  editor.send(Sci::SCI_SETSAVEPOINT);
  editor.readOnly(locked);
  editor.gotoPos(std::min(caret, editor.length()));
  // Set after gotoPos, which may scroll to show the caret.
  editor.send(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<std::uintptr_t>(firstLine));
  TabFile file = tabs_.file(tab);
  file.encoding = source.encoding;
  tabs_.setFile(tab, file);
}

bool ExternalChangeWatcher::askToReload(const QString& title) {
  asking_ = true;
  QMessageBox box(window_);
  box.setObjectName(QStringLiteral("reloadQuestion"));
  box.setWindowTitle(QStringLiteral("Tovaro"));
  box.setIcon(QMessageBox::Question);
  box.setText(QStringLiteral("%1 已被其他程序修改。").arg(title));
  box.setInformativeText(QStringLiteral("重新载入磁盘上的版本吗？此标签页中未保存的修改将丢失。"));
  QPushButton* reload = box.addButton(QStringLiteral("重新载入"), QMessageBox::DestructiveRole);
  QPushButton* keep = box.addButton(QStringLiteral("保留我的修改"), QMessageBox::RejectRole);
  reload->setObjectName(QStringLiteral("reload"));
  keep->setObjectName(QStringLiteral("keep"));
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  box.exec();
  window_->activateWindow();
  asking_ = false;
  return box.clickedButton() == reload;
}

}  // namespace tovaro
