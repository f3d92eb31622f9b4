/*
 * Keeps each document's caretLine up to date while it is shown, and turns the open tabs into
 * settings entries and back. Reopening is asynchronous: reopen fills coming_ and queues the paths,
 * then onFileOpened handles one file per signal. When coming_ runs empty, the tab remembered as
 * current is selected.
 */
#include "project/last_session.h"

#include <Qsci/qsciscintillabase.h>

#include <QStringList>
#include <algorithm>
#include <filesystem>

#include "common/user_settings.h"
#include "project/file_opener.h"
#include "project/tab_documents.h"

namespace tovaro {

LastSession::LastSession(TabDocuments& tabs, FileOpener& opener, QObject* parent)
    : QObject(parent), tabs_(tabs), opener_(opener) {
  attachFeature(tabs_.editor(), FeatureOrder::SessionCarets, *this);
  connect(&opener_, &FileOpener::fileOpened, this, &LastSession::onFileOpened);
}

void LastSession::onUpdateUi(const UpdateUi&) {
  if (Document* shown = tabs_.shownDocument()) shown->caretLine = tabs_.editor().currentLine();
}

void LastSession::remember() {
  std::vector<SessionFile> files;
  for (int tab = kNoticeTab + 1; tab < tabs_.count(); ++tab) {
    std::string path = tabs_.path(tab);
    if (path.empty()) continue;
    bool current = tab == tabs_.currentTab();
    // The editor has the exact caret of the shown tab; the other tabs have only the line noted
    // while they were shown.
    sptr line = current ? tabs_.editor().currentLine() : tabs_.documentAt(tab)->caretLine;
    files.push_back({path, static_cast<int>(line), current});
  }
  QStringList entries;
  for (const std::string& entry : encodeSessionFiles(files)) entries << QString::fromStdString(entry);
  setSettingValue(setting_keys::kReopenLastSession, entries);
}

void LastSession::reopen() {
  std::vector<std::string> entries;
  for (const QString& entry : settingValue(setting_keys::kReopenLastSession).toStringList())
    entries.push_back(entry.toStdString());
  coming_.clear();
  current_.clear();
  for (SessionFile& file : decodeSessionFiles(entries)) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file.path, error)) continue;  // gone since
    if (file.current) current_ = file.path;
    coming_.push_back(file);
  }
  // scheduleOpen takes any file name, whereas requestOpenFile would drop files that are not
  // sources.
  for (const SessionFile& file : coming_) opener_.scheduleOpen(file.path);
}

void LastSession::onFileOpened(int tab) {
  std::string path = tabs_.path(tab);
  auto file =
      std::find_if(coming_.begin(), coming_.end(), [&](const SessionFile& f) { return f.path == path; });
  // The signal also comes for files opened by other means; those are left alone.
  if (file == coming_.end()) return;
  const ScintillaEditor& editor = tabs_.editor();
  // The file may have shrunk since: with 50 lines, 49 is the last line accepted and a remembered
  // 80 is skipped.
  if (file->line > 0 && file->line < editor.lineCount()) {
    editor.gotoLine(file->line);
    editor.send(QsciScintillaBase::SCI_SCROLLCARET);
  }
  if (Document* document = tabs_.documentAt(tab)) document->caretLine = editor.currentLine();
  coming_.erase(file);
  if (!coming_.empty()) return;
  for (int t = kNoticeTab + 1; t < tabs_.count(); ++t)
    if (!current_.empty() && tabs_.path(t) == current_ && t != tabs_.currentTab()) {
      // Read before selectTab, because once the tab is shown onUpdateUi writes the editor's own
      // caret line into this field.
      sptr line = tabs_.documentAt(t)->caretLine;
      tabs_.selectTab(t);
      editor.gotoLine(line);
      editor.send(QsciScintillaBase::SCI_SCROLLCARET);
    }
  current_.clear();
}

}  // namespace tovaro
