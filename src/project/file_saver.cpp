#include "project/file_saver.h"

#include <Qsci/qsciscintillabase.h>

#include <filesystem>

#include "common/file_errors.h"
#include "common/source_file.h"
#include "project/tab_documents.h"

namespace tovaro {

FileSaver::FileSaver(TabDocuments& tabs, Reporter report, QObject* parent)
    : QObject(parent), m_tabs(tabs), m_report(std::move(report)) {}

void FileSaver::saveCurrentTab() {
  int tab = m_tabs.currentTab();
  if (tab <= 0) return;
  saveShownTab(tab);
}

void FileSaver::saveAllTabs() {
  for (int tab = 1; tab < m_tabs.count(); ++tab) {
    m_tabs.selectTab(tab);
    if (m_tabs.currentTab() != tab) continue;  // not selectable
    m_tabs.editor().grabFocus();
    saveShownTab(tab);
  }
}

bool FileSaver::saveTab(int tab) {
  m_tabs.selectTab(tab);
  if (tab <= 0 || m_tabs.currentTab() != tab) return false;
  return saveShownTab(tab);
}

// Writes the tab whose document the editor shows.
bool FileSaver::saveShownTab(int tab) {
  std::string path = m_tabs.path(tab);
  if (path.empty()) return false;
  QString shownPath = QString::fromStdString(path);
  TabFile file = m_tabs.file(tab);
  if (file.readOnly) {
    m_report(QStringLiteral("未保存 %1：此文件以只读方式打开。").arg(shownPath));
    return false;
  }
  // A file read from disk and gone now was deleted while open: it is written
  // anew, and the user hears of it.
  std::error_code probe;
  bool deleted = file.onDisk && !std::filesystem::exists(path, probe) && !probe;
  int error = 0;
  if (!writeSourceFile(path, m_tabs.currentText(), file.encoding, &error)) {
    QString reason = QString::fromStdString(fileErrorText(error));
    m_report(QStringLiteral("保存失败 %1：%2。原文件未改变，文本仍在编辑器中。").arg(shownPath, reason));
    return false;
  }
  if (deleted) m_report(QStringLiteral("%1 已被删除，已按编辑器中的文本重新保存。").arg(shownPath));
  file.onDisk = true;
  m_tabs.setFile(tab, file);
  m_tabs.editor().send(QsciScintillaBase::SCI_SETSAVEPOINT);
  emit tabSaved(tab);
  return true;
}

}  // namespace tovaro
