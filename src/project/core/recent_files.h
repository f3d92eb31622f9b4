// The files opened last, most recent first, kept across runs in one text
// file of the user's config folder (one path a line).
#pragma once

#include <string>
#include <vector>

namespace tovaro {

// $XDG_CONFIG_HOME/tovaro/recent-files, or ~/.config/tovaro/recent-files
// when XDG_CONFIG_HOME is unset or not absolute.
std::string defaultRecentFilesPath();

class RecentFiles {
 public:
  static constexpr size_t kMaxFiles = 10;

  // Reads the list from `file` (a missing file is an empty list).
  explicit RecentFiles(std::string file);

  // Puts `path` first (once) and writes the list; a path holding a line
  // break cannot be stored and is left out.
  void add(const std::string& path);
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  std::string file_;
  std::vector<std::string> paths_;
};

}  // namespace tovaro
