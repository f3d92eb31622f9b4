// Opening files in tabs: single files, dropped files and whole project
// folders all end in openPendingFile, which opens pendingPath in a new tab.
// Requests queue up and open once each, in request order, right after the
// current event.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <string>

namespace tovaro {

class TabDocuments;

class FileOpener : public QObject {
  Q_OBJECT
 public:
  using Reporter = std::function<void(const QString& line)>;
  // Larger files are refused with a line instead of being opened.
  static constexpr long long kMaxFileBytes = 64LL * 1024 * 1024;

  FileOpener(TabDocuments& tabs, Reporter report, QObject* parent = nullptr);

  // Queues `path` when it names a source file (".tq" or ".java" anywhere,
  // letter case ignored) or a folder (refused with a line when opened).
  void requestOpenFile(const std::string& path);
  // Queues `path` whatever its name (a path the user chose in a dialog).
  void scheduleOpen(const std::string& path);
  // Opens pendingPath in a new tab now, unless a tab holds that path already
  // or it names a folder, a special file or a file over kMaxFileBytes (those
  // get a line through the reporter and no tab).
  void openPendingFile();
  // Requests every source file below `folder`, subfolders first.
  void loadProjectFolder(const std::string& folder);

  const std::string& pendingPath() const { return pendingPath_; }
  void setPendingPath(const std::string& path) { pendingPath_ = path; }

 signals:
  // A file was opened in tab `tab` (which is current).
  void fileOpened(int tab);

 private:
  void openQueued();
  void loadFileIntoCurrentTab(int tab);
  void report(const std::string& problem);

  TabDocuments& tabs_;
  Reporter report_;
  std::string pendingPath_;
  std::deque<std::string> queue_;
  bool openScheduled_ = false;
};

}  // namespace tovaro
