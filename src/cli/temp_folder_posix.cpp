/*
 * Creates a uniquely named folder in the constructor and deletes its whole tree in the destructor,
 * with an empty path_ marking the failed case.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/temp_folder.h"

namespace tovaro {

TempFolder::TempFolder(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = (base && *base ? std::string(base) : std::string("/tmp")) + "/" + prefix + "XXXXXX";
  // mkdtemp fills in the six X's in place, so afterwards pattern holds the real name.
  if (::mkdtemp(pattern.data()))
    path_ = pattern;
  else
    problem_ = std::strerror(errno);
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tovaro
