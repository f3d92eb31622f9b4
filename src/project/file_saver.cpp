/*
 * Writes a tab's text to its path through the one visible editor, so a tab must be shown before it
 * can be saved. The public methods settle which tab is current, then saveShownTab does the write,
 * updates the tab's record and reports through report_.
 */
#include "project/file_saver.h"

#include <Qsci/qsciscintillabase.h>

#include <filesystem>

#include "common/core/file_errors.h"
#include "common/core/source_file.h"
#include "project/tab_documents.h"

namespace tovaro {

FileSaver::FileSaver(TabDocuments& tabs, Reporter report, QObject* parent)
    : QObject(parent), tabs_(tabs), report_(std::move(report)) {}

void FileSaver::saveCurrentTab() {
  int tab = tabs_.currentTab();
  if (tab <= 0) return;
  saveShownTab(tab);
}

void FileSaver::saveAllTabs() {
  for (int tab = 1; tab < tabs_.count(); ++tab) {
    tabs_.selectTab(tab);
    // Without this check the text of the tab still shown would be written to this tab's path.
    if (tabs_.currentTab() != tab) continue;  // not selectable
    tabs_.editor().grabFocus();
    saveShownTab(tab);
  }
}

bool FileSaver::saveTab(int tab) {
  tabs_.selectTab(tab);
  if (tab <= 0 || tabs_.currentTab() != tab) return false;
  return saveShownTab(tab);
}

// Writes the tab whose document the editor shows.
bool FileSaver::saveShownTab(int tab) {
  std::string path = tabs_.path(tab);
  if (path.empty()) return false;
  QString shownPath = QString::fromStdString(path);
  TabFile file = tabs_.file(tab);
  if (file.readOnly) {
    report_(QStringLiteral("未保存 %1：此文件以只读方式打开。").arg(shownPath));
    return false;
  }
  // A file read from disk and gone now was deleted while open: it is written
  // anew, and the user hears of it.
  std::error_code probe;
  // A failed probe does not count as deleted, and a new file never yet written has onDisk false,
  // so creating it brings no report.
  bool deleted = file.onDisk && !std::filesystem::exists(path, probe) && !probe;
  int error = 0;
  if (!writeSourceFile(path, tabs_.currentText(), file.encoding, &error)) {
    QString reason = QString::fromStdString(fileErrorText(error));
    report_(QStringLiteral("保存失败 %1：%2。原文件未改变，文本仍在编辑器中。").arg(shownPath, reason));
    return false;
  }
  if (deleted) report_(QStringLiteral("%1 已被删除，已按编辑器中的文本重新保存。").arg(shownPath));
  file.onDisk = true;
  tabs_.setFile(tab, file);
  // The save point marks the text as unmodified; it is set only after a successful write, so a
  // failed save leaves the edits marked unsaved.
  tabs_.editor().send(QsciScintillaBase::SCI_SETSAVEPOINT);
  emit tabSaved(tab);
  return true;
}

}  // namespace tovaro
