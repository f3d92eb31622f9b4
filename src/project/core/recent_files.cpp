/*
 * Loads the list once on construction and from then on treats the one in memory as the truth: each
 * accepted add reorders it and rewrites the whole file.
 */
#include "project/core/recent_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/core/source_file.h"

namespace tovaro {

std::string defaultRecentFilesPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config && config[0] == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : "") + "/.config";
  }
  return base + "/tovaro/recent-files";
}

RecentFiles::RecentFiles(std::string file) : file_(std::move(file)) {
  std::string text = readFileBytes(file_).value_or(std::string());
  size_t start = 0;
  // Blank lines and duplicates do not count towards the limit, so reading goes on until ten
  // different paths are kept or the text ends.
  while (start < text.size() && paths_.size() < kMaxFiles) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string path = text.substr(start, end - start);
    if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end())
      paths_.push_back(path);
    start = end + 1;
  }
}

void RecentFiles::add(const std::string& path) {
  // A stored line break would come back as two separate entries on the next start.
  if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return;
  // Erasing first moves a known path instead of doubling it: adding c to a, b, c gives c, a, b.
  paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kMaxFiles) paths_.resize(kMaxFiles);
  std::string text;
  for (const std::string& p : paths_) text += p + '\n';
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ignored);
  writeFileAtomic(file_, text);  // a list that cannot be kept is no reason to bother the user
}

}  // namespace tovaro
