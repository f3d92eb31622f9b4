// The files open at exit, remembered for the next start: each with its
// caret line, and which one was current. Stored as one text per file,
// "LINE:PATH", with a leading '*' on the current one.
#pragma once

#include <string>
#include <vector>

namespace tovaro {

struct SessionFile {
  std::string path;
  int line = 0;  // 0-based caret line
  bool current = false;
  bool operator==(const SessionFile&) const = default;
};

std::vector<std::string> encodeSessionFiles(const std::vector<SessionFile>& files);
// Entries that are not of that form (or name no absolute path) are skipped.
std::vector<SessionFile> decodeSessionFiles(const std::vector<std::string>& entries);

}  // namespace tovaro
