/*
 * Writes and removes recovery copies, with written_ as the record of what this process has stored
 * and for which text. An edit arms the timer, whose timeout compares the unsaved tabs with that
 * record. Saving or discarding drops the copy from both the store and the record.
 */
#include "project/recovery_keeper.h"

#include <unistd.h>

#include <functional>

#include "project/file_saver.h"
#include "project/tab_documents.h"
#include "project/unsaved_tabs.h"

namespace tovaro {

RecoveryKeeper::RecoveryKeeper(TabDocuments& tabs, const UnsavedTabs& unsaved, FileSaver& saver,
                               std::string folder, QObject* parent)
    : QObject(parent), tabs_(tabs), unsaved_(unsaved), store_(std::move(folder)) {
  connect(&saver, &FileSaver::tabSaved, this, [this](int tab) { discardCopy(tabs_.path(tab)); });
  attachFeature(tabs_.editor(), FeatureOrder::RecoveryCopies, *this);
  connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::writeCopies);
  // One shot per arming: an edit does not restart a running timer, so steady typing cannot put the
  // copy off beyond the interval.
  timer_.setSingleShot(true);
  timer_.setInterval(kIntervalMs);
}

// Opening a file sets its text and then its save point: an edit that leaves
// nothing unsaved behind needs no copy, and no timer waits for it.
void RecoveryKeeper::onSavePointReached(const SavePointReached&) {
  // While written_ has entries the timer must run on, because the next writeCopies is what removes
  // copies that are no longer needed.
  if (timer_.isActive() && written_.empty() && !unsaved_.anyModified()) timer_.stop();
}

void RecoveryKeeper::writeCopies() {
  std::map<std::string, size_t> still;
  for (int tab = 1; tab < tabs_.count(); ++tab) {
    if (!unsaved_.isUnsaved(tab)) continue;
    RecoveryCopy copy;
    copy.sourcePath = tabs_.path(tab);
    copy.encoding = tabs_.file(tab).encoding;
    copy.utf8 = unsaved_.text(tab);
    copy.writerPid = static_cast<long>(::getpid());
    size_t hash = std::hash<std::string>{}(copy.utf8);
    auto known = written_.find(copy.sourcePath);
    // The store is written only when the text's hash is new for this path. After a failed write
    // the new hash is not recorded, so the next run tries again.
    if ((known != written_.end() && known->second == hash) || store_.write(copy))
      still[copy.sourcePath] = hash;
    else if (known != written_.end())
      still[copy.sourcePath] = known->second;  // the older copy is better than none
  }
  // Only paths in written_ are removed, so copies left by an earlier session stay in the store.
  for (const auto& [path, hash] : written_)
    if (!still.count(path)) store_.remove(path);
  written_ = std::move(still);
}

void RecoveryKeeper::discardCopy(const std::string& path) {
  if (path.empty()) return;
  store_.remove(path);
  written_.erase(path);
}

std::vector<RecoveryCopy> RecoveryKeeper::copiesToOffer() const {
  std::vector<RecoveryCopy> copies;
  for (RecoveryCopy& copy : store_.list())
    if (!writtenByOtherLiveProcess(copy)) copies.push_back(std::move(copy));
  return copies;
}

}  // namespace tovaro
