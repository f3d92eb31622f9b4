/*
 * Works out the executable's folder once, on first use, and keeps it in a function-local static
 * that setRunDirectory overwrites. runDirectory hands out a reference to that string, so a
 * reference held by a caller sees later changes.
 */
#include "common/core/run_directory.h"

#include <unistd.h>

#include <climits>

namespace tovaro {
namespace {

std::string executableFolder() {
  char buffer[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string& storedRunDirectory() {
  static std::string folder = executableFolder();
  return folder;
}

}  // namespace

const std::string& runDirectory() { return storedRunDirectory(); }

void setRunDirectory(const std::string& folder) {
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  storedRunDirectory() = f;
}

std::string runPath(const std::string& relative) {
  const std::string& base = runDirectory();
  return base == "/" ? "/" + relative : base + "/" + relative;
}

}  // namespace tovaro
