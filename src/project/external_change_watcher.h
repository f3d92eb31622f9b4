// Files changed on disk by another program. The tab of such a file, once it
// is current, reloads it silently when it holds no unsaved edits, and
// otherwise asks: 重新载入 (losing the tab's edits) or 保留我的修改
// (Escape). A file that vanished, or whose bytes equal the tab's text (our
// own save), changes nothing.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <set>
#include <string>

class QWidget;

namespace tovaro {

class FileOpener;
class TabDocuments;

class ExternalChangeWatcher : public QObject {
  Q_OBJECT
 public:
  ExternalChangeWatcher(TabDocuments& tabs, FileOpener& opener, QWidget* window);

  // Checks the current tab now if its file changed since it was last seen.
  void checkCurrentTab();

  // Seen by tests: a change of `path` waits for its tab to be checked, and
  // how many changed files have been checked so far.
  bool changeWaiting(const std::string& path) const { return changed_.count(path) > 0; }
  int changesChecked() const { return changesChecked_; }

 private:
  void onFileChanged(const QString& path);
  // Reads the file into the current tab as a fresh load.
  void reloadCurrentTab(const std::string& bytes);
  bool askToReload(const QString& title);

  TabDocuments& tabs_;
  QWidget* window_;
  QFileSystemWatcher watcher_;
  QTimer settle_;                  // lets a writer finish before the file is read
  std::set<std::string> changed_;  // paths changed on disk, not yet checked
  bool asking_ = false;
  int changesChecked_ = 0;
};

}  // namespace tovaro
