/*
 * Converts between open files and their one-line text form, keeping the order of the entries both
 * ways.
 */
#include "project/core/session_files.h"

#include <cctype>

namespace tovaro {

std::vector<std::string> encodeSessionFiles(const std::vector<SessionFile>& files) {
  std::vector<std::string> entries;
  for (const SessionFile& f : files)
    entries.push_back((f.current ? "*" : "") + std::to_string(f.line) + ":" + f.path);
  return entries;
}

std::vector<SessionFile> decodeSessionFiles(const std::vector<std::string>& entries) {
  std::vector<SessionFile> files;
  for (const std::string& entry : entries) {
    SessionFile f;
    size_t at = 0;
    if (entry.starts_with('*')) {
      f.current = true;
      at = 1;
    }
    size_t colon = entry.find(':', at);
    if (colon == std::string::npos || colon == at || colon - at > 9) continue;
    bool digits = true;
    for (size_t i = at; i < colon; ++i) digits = digits && std::isdigit(static_cast<unsigned char>(entry[i]));
    if (!digits) continue;
    f.line = std::stoi(entry.substr(at, colon - at));
    f.path = entry.substr(colon + 1);
    if (!f.path.starts_with('/')) continue;
    files.push_back(std::move(f));
  }
  return files;
}

}  // namespace tovaro
