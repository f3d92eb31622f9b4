#include "project/file_opener.h"

#include <Qsci/qsciscintillabase.h>

#include <filesystem>

#include "common/message_pump.h"
#include "common/source_file.h"
#include "common/texts.h"
#include "project/folder_listing.h"
#include "project/tab_documents.h"
#include "project/tab_strip.h"

namespace tovaro {
namespace {

// What a read-only tab shows: the text before the first zero byte, decoded
// as GBK or else as UTF-8 with replacement characters. It is never saved.
std::string readOnlyView(const std::string& bytes) {
  std::string shown = bytes.substr(0, bytes.find('\0'));
  if (auto gbk = decodeGbk(shown)) return *gbk;
  return QString::fromUtf8(shown).toStdString();
}

}  // namespace

FileOpener::FileOpener(TabDocuments& tabs, Reporter report, QObject* parent)
    : QObject(parent), m_tabs(tabs), m_report(std::move(report)) {}

void FileOpener::requestOpenFile(const std::string& path) {
  if (path.empty() || !isSourcePath(path)) return;
  scheduleOpen(path);
}

void FileOpener::scheduleOpen(const std::string& path) {
  m_queue.push_back(path);
  if (m_openScheduled) return;
  m_openScheduled = true;
  deferCall(this, 1, [this] { openQueued(); });
}

void FileOpener::openQueued() {
  m_openScheduled = false;
  while (!m_queue.empty()) {
    m_pendingPath = m_queue.front();
    m_queue.pop_front();
    openPendingFile();
  }
}

void FileOpener::openPendingFile() {
  TabStrip* strip = m_tabs.strip();
  if (strip->count() == 1) {
    strip->setTitle(0, QString());
    strip->setStoredText(0, QString());
    strip->hideTab(0);
  }
  for (int i = 1; i < strip->count(); ++i)
    if (m_tabs.path(i) == m_pendingPath) return;

  int tab = m_tabs.addDocumentTab(QString::fromStdString(fileNameFromPath(m_pendingPath)));
  loadFileIntoCurrentTab(tab);
  m_tabs.setPath(tab, m_pendingPath);
  m_tabs.focusEditorAndSelect();
  emit fileOpened(tab);
}

void FileOpener::loadFileIntoCurrentTab(int tab) {
  const ScintillaEditor& editor = m_tabs.editor();
  TabFile file;
  std::string text;
  if (!m_pendingPath.empty()) {
    std::optional<std::string> bytes = readFileBytes(m_pendingPath);
    std::error_code error;
    if (bytes) {
      SourceText source = decodeSourceBytes(*bytes);
      file.encoding = source.encoding;
      file.readOnly = source.readOnly;
      text = source.readOnly ? readOnlyView(*bytes) : std::move(source.utf8);
      if (source.readOnly) report(source.problem);
    } else if (std::filesystem::exists(m_pendingPath, error) || error) {
      // Present but unreadable: an empty tab must never be saved over it.
      file.readOnly = true;
      report("无法读取，以只读方式打开，不会保存。");
    }
  }
  editor.setText(text);
  editor.send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  editor.send(QsciScintillaBase::SCI_SETSAVEPOINT);
  if (file.readOnly) editor.readOnly(true);
  m_tabs.setFile(tab, file);
}

void FileOpener::report(const std::string& problem) {
  m_report(QStringLiteral("%1：%2").arg(QString::fromStdString(m_pendingPath), QString::fromStdString(problem)));
}

void FileOpener::loadProjectFolder(const std::string& folder) {
  for (const std::string& subfolder : listSubfolders(folder)) loadProjectFolder(subfolder);
  for (const std::string& name : listFiles(folder, "*.*", pumpMessages)) {
    if (containsIgnoringCase(name, ".tq")) requestOpenFile(joinPath(folder, name));
    if (containsIgnoringCase(name, ".java")) requestOpenFile(joinPath(folder, name));
  }
}

}  // namespace tovaro
