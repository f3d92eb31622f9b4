// Recovery copies of unsaved tabs: one file per source path in a private
// folder of the user's data folder, holding the editor's whole text and the
// encoding it is saved in. They are written while a tab has unsaved edits and
// when the session ends, and offered at the next start.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/core/source_file.h"

namespace tovaro {

struct RecoveryCopy {
  std::string sourcePath;  // the file the text belongs to
  TextEncoding encoding = TextEncoding::Gbk;
  std::string utf8;    // the editor's whole text
  long writerPid = 0;  // the process that wrote the copy
};

// The file's bytes; decodeRecoveryCopy gives nullopt for anything that is
// not a whole copy (a foreign or truncated file).
std::string encodeRecoveryCopy(const RecoveryCopy& copy);
std::optional<RecoveryCopy> decodeRecoveryCopy(const std::string& bytes);

// $XDG_DATA_HOME/tovaro/recovery, or ~/.local/share/tovaro/recovery when
// XDG_DATA_HOME is unset or not absolute.
std::string defaultRecoveryFolder();

class RecoveryStore {
 public:
  explicit RecoveryStore(std::string folder) : folder_(std::move(folder)) {}

  // Writes (or replaces) the copy for copy.sourcePath, atomically; the
  // folder is created private to the user. False when it cannot be written.
  bool write(const RecoveryCopy& copy) const;
  void remove(const std::string& sourcePath) const;
  // Every whole copy in the folder, by source path.
  std::vector<RecoveryCopy> list() const;

  std::string copyPathFor(const std::string& sourcePath) const;
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

// Whether a copy was written by another program instance that still runs
// (its copies are its own and are not offered).
bool writtenByOtherLiveProcess(const RecoveryCopy& copy);

}  // namespace tovaro
