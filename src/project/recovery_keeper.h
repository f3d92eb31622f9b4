// Keeps a recovery copy of every tab with unsaved edits: 30 s after an edit
// (a timer that runs only while edits wait for their copy, so an idle
// program never wakes), and on demand when the session ends. A clean save of a tab removes its copy, and
// so does a tab that no longer holds unsaved edits.
#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "editor/editor_feature.h"
#include "project/core/recovery_store.h"

namespace tovaro {

class FileSaver;
class TabDocuments;
class UnsavedTabs;

// A feature of the visible editor: every edit of any tab goes through it, and
// the first edit after a copy was written arms the timer; a save point with
// nothing unsaved disarms it.
class RecoveryKeeper : public QObject, public EditorFeature {
  Q_OBJECT
 public:
  static constexpr int kIntervalMs = 30000;

  RecoveryKeeper(TabDocuments& tabs, const UnsavedTabs& unsaved, FileSaver& saver, std::string folder,
                 QObject* parent = nullptr);

  // Writes a copy of each unsaved tab (unless its text is already in the
  // copy) and removes the copies this program wrote for tabs saved since.
  void writeCopies();
  // Removes the copy of the file at `path` (an explicit "do not save").
  void discardCopy(const std::string& path);
  // The copies to offer at start: all but those of another running instance.
  std::vector<RecoveryCopy> copiesToOffer() const;

  const RecoveryStore& store() const { return store_; }

 private:
  void onTextModified(const TextModified&) override {
    if (!timer_.isActive()) timer_.start();
  }
  void onSavePointReached(const SavePointReached&) override;

  TabDocuments& tabs_;
  const UnsavedTabs& unsaved_;
  RecoveryStore store_;
  QTimer timer_;
  std::map<std::string, size_t> written_;  // path → hash of the text in its copy
};

}  // namespace tovaro
