#include "project/file_opener.h"

#include <Qsci/qsciscintillabase.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "common/core/file_errors.h"
#include "common/core/source_file.h"
#include "common/core/texts.h"
#include "common/message_pump.h"
#include "editor/document_text.h"
#include "project/core/folder_listing.h"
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

// Why `path` is not opened in a tab at all, or empty: folders, special files
// and files too large to edit are refused. A missing path opens as a new file.
std::string refusal(const std::string& path) {
  constexpr long long kMiB = 1024 * 1024;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  if (S_ISDIR(st.st_mode)) return "这是文件夹，不是文件，未打开。";
  if (!S_ISREG(st.st_mode)) return "不是普通文件，未打开。";
  if (st.st_size > FileOpener::kMaxFileBytes)
    return "文件太大（" + std::to_string((st.st_size + kMiB - 1) / kMiB) + " MiB，上限 " +
           std::to_string(FileOpener::kMaxFileBytes / kMiB) + " MiB），未打开。";
  return {};
}

}  // namespace

FileOpener::FileOpener(TabDocuments& tabs, Reporter report, QObject* parent)
    : QObject(parent), tabs_(tabs), report_(std::move(report)) {}

void FileOpener::requestOpenFile(const std::string& path) {
  if (path.empty()) return;
  // A folder is not opened, but the user hears why (it may be a project
  // folder given on the command line or dropped).
  std::error_code error;
  if (!isSourcePath(path) && !std::filesystem::is_directory(path, error)) return;
  scheduleOpen(path);
}

void FileOpener::scheduleOpen(const std::string& path) {
  queue_.push_back(path);
  if (openScheduled_) return;
  openScheduled_ = true;
  deferCall(this, 1, [this] { openQueued(); });
}

void FileOpener::openQueued() {
  openScheduled_ = false;
  while (!queue_.empty()) {
    pendingPath_ = queue_.front();
    queue_.pop_front();
    openPendingFile();
  }
}

void FileOpener::openPendingFile() {
  TabStrip* strip = tabs_.strip();
  if (strip->count() == 1) {
    strip->setTitle(0, QString());
    strip->setStoredText(0, QString());
    strip->hideTab(0);
  }
  for (int i = 1; i < strip->count(); ++i)
    if (tabs_.path(i) == pendingPath_) return;
  if (std::string why = refusal(pendingPath_); !why.empty()) {
    report(why);
    return;
  }

  int tab = tabs_.addDocumentTab(QString::fromStdString(fileNameFromPath(pendingPath_)));
  loadFileIntoCurrentTab(tab);
  tabs_.setPath(tab, pendingPath_);
  tabs_.focusEditorAndSelect();
  emit fileOpened(tab);
}

void FileOpener::loadFileIntoCurrentTab(int tab) {
  const ScintillaEditor& editor = tabs_.editor();
  TabFile file;
  std::string text;
  if (!pendingPath_.empty()) {
    int error = 0;
    std::optional<std::string> bytes = readFileBytes(pendingPath_, &error);
    if (bytes) {
      SourceText source = decodeSourceBytes(*bytes);
      file.encoding = source.encoding;
      file.readOnly = source.readOnly;
      file.onDisk = true;
      text = source.readOnly ? readOnlyView(*bytes) : std::move(source.utf8);
      if (source.readOnly) report(source.problem);
    } else if (error != ENOENT) {
      // Present but unreadable: an empty tab must never be saved over it.
      file.readOnly = true;
      report("无法读取（" + fileErrorText(error) + "），以只读方式打开，不会保存。");
    }
  }
  setDocumentText(editor, text);
  editor.send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  editor.send(QsciScintillaBase::SCI_SETSAVEPOINT);
  if (file.readOnly) editor.readOnly(true);
  tabs_.setFile(tab, file);
}

void FileOpener::report(const std::string& problem) {
  report_(
      QStringLiteral("%1：%2").arg(QString::fromStdString(pendingPath_), QString::fromStdString(problem)));
}

void FileOpener::loadProjectFolder(const std::string& folder) {
  for (const std::string& subfolder : listSubfolders(folder)) loadProjectFolder(subfolder);
  for (const std::string& name : listFiles(folder, "*.*", pumpMessages)) {
    if (containsIgnoringCase(name, ".tq")) requestOpenFile(joinPath(folder, name));
    if (containsIgnoringCase(name, ".java")) requestOpenFile(joinPath(folder, name));
  }
}

}  // namespace tovaro
