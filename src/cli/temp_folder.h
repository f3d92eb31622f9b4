// A fresh private folder that is removed with everything in it when the
// object goes.
#pragma once

#include <string>

namespace tovaro {

class TempFolder {
 public:
  // Made under $TMPDIR (or /tmp) with a unique name beginning with `prefix`.
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // Why it could not be made.
  const std::string& problem() const { return problem_; }

 private:
  std::string path_;
  std::string problem_;
};

}  // namespace tovaro
