/*
 * Tries the places a JDK may be in order and returns the first home whose bin/javac is an
 * executable regular file. The overload without parameters only gathers the run directory and
 * environment for the other, turning unset variables into empty strings.
 */
#include "common/core/java_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "common/core/run_directory.h"

namespace tovaro {
namespace {

// The S_ISREG test matters because access with X_OK also succeeds on a folder that may be
// searched.
bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool holdsJavac(const std::string& home) { return !home.empty() && isExecutableFile(home + "/bin/javac"); }

}  // namespace

std::optional<std::string> findJavaHome(const std::string& runDir, const std::string& javaHomeEnv,
                                        const std::string& pathEnv) {
  std::string bundled = runDir + "/Match/k";
  if (holdsJavac(bundled)) return bundled;
  if (holdsJavac(javaHomeEnv)) return javaHomeEnv;
  size_t start = 0;
  // start moves one past each colon, so after the last entry it exceeds the size and the loop
  // ends, even for an empty PATH.
  while (start <= pathEnv.size()) {
    size_t end = pathEnv.find(':', start);
    if (end == std::string::npos) end = pathEnv.size();
    std::string folder = pathEnv.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    std::string javac = folder + "/javac";
    if (!isExecutableFile(javac)) continue;
    // Follow links (/usr/bin/javac -> /etc/alternatives -> the JDK) to the JDK's bin/.
    char resolved[PATH_MAX];
    if (!::realpath(javac.c_str(), resolved)) continue;
    std::string real = resolved;
    auto slash = real.rfind('/');
    if (slash == std::string::npos) continue;
    std::string bin = real.substr(0, slash);
    auto up = bin.rfind('/');
    // /opt/jdk/bin/javac gives /opt/jdk; a javac whose real file lies outside a bin folder is
    // passed over and the search goes on.
    if (up == std::string::npos || bin.substr(up + 1) != "bin") continue;
    std::string home = up == 0 ? "/" : bin.substr(0, up);
    if (holdsJavac(home)) return home;
  }
  return std::nullopt;
}

std::optional<std::string> findJavaHome() {
  const char* home = std::getenv("JAVA_HOME");
  const char* path = std::getenv("PATH");
  return findJavaHome(runDirectory(), home ? home : "", path ? path : "");
}

}  // namespace tovaro
