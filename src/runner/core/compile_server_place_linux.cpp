/*
 * Decides whether a compile server may be used and how long it idles, and works out where the
 * server for given settings listens. An address is built in a fixed order: a folder closed to
 * other users, then a text of the settings, then a hash of that text as the file name. The
 * ownership checks compare with the effective user id, for paths on disk and for the process
 * behind a connected socket.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/core/process_umask.h"
#include "runner/core/compile_server_place.h"

namespace tovaro {

const char* const kCompileServerSwitch = "TOVARO_COMPILE_SERVER";
const char* const kCompileServerIdleVariable = "TOVARO_COMPILE_SERVER_IDLE_SECONDS";
const char* const kIdePidVariable = "TOVARO_IDE_PID";

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Four octal digits, zero-padded, so a umask of 022 gives "0022" and equal masks give equal
// fingerprint text.
std::string currentUmask() {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(processUmask()));
  return text;
}

}  // namespace

bool compileServerEnabled() {
  std::string value = variable(kCompileServerSwitch);
  return value != "off" && value != "0";
}

int compileServerIdleSeconds() {
  std::string value = variable(kCompileServerIdleVariable);
  char* end = nullptr;
  long seconds = std::strtol(value.c_str(), &end, 10);
  // The whole value must be a number from 1 to 604800 (a week). "90s" leaves `end` at the "s" and
  // falls back to the default, as does a number too big for strtol, which returns a limit of long.
  if (value.empty() || *end != '\0' || seconds <= 0 || seconds > 7 * 24 * 3600)
    return kCompileServerIdleSeconds;
  return static_cast<int>(seconds);
}

bool isPrivateFolder(const std::string& path) {
  struct stat st {};
  // lstat looks at a link itself, so a link to a folder fails S_ISDIR. The mask 077 covers the
  // group's and others' bits: 0700 passes, 0750 does not.
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

bool isOwnPrivateSocket(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

std::optional<std::string> privateRuntimeFolder() {
  std::string base = variable("XDG_RUNTIME_DIR");
  std::string folder;
  if (base.starts_with("/") && isPrivateFolder(base))
    folder = base + "/tovaro";
  else
    folder = "/tmp/tovaro-" + std::to_string(::geteuid());
  // An existing path is no failure here; the checks below decide whether it can be used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  // Our own folder left open (by hand, or a umask at mkdir) is closed again.
  struct stat st {};
  // Only a real folder of this user has its mode changed. The result of chmod is not needed,
  // because isPrivateFolder looks at the folder again afterwards.
  if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
      (st.st_mode & 077))
    ::chmod(folder.c_str(), 0700);
  if (!isPrivateFolder(folder)) return std::nullopt;
  return folder;
}

std::string compileServerFingerprint(const std::string& javacRealPath, const std::string& workingFolder,
                                     const EnvironmentOverrides& overrides) {
  std::string fingerprint = "javac=" + javacRealPath;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"}) {
    std::string value = variable(name);
    // The loop runs to the end without a break so that the last override of a name wins, as in
    // environmentWith. A variable that is unset gives the same text as an empty one.
    for (const auto& [overridden, set] : overrides)
      if (overridden == name) value = set;
    fingerprint += std::string("\n") + name + "=" + value;
  }
  fingerprint += "\ncwd=" + workingFolder + "\numask=" + currentUmask();
  return fingerprint;
}

CompileServerPaths compileServerPaths(const std::string& folder, const std::string& fingerprint) {
  // FNV-1a: a name per setting; the server still compares the whole text.
  uint64_t hash = 14695981039346656037ull;
  // Taken as unsigned char so that bytes from 0x80 up, as in UTF-8 paths, are not sign-extended
  // into the upper bits of the hash.
  for (unsigned char c : fingerprint) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[32];
  std::snprintf(name, sizeof name, "javac-%016llx", static_cast<unsigned long long>(hash));
  return {folder + "/" + name + ".sock", folder + "/" + name + ".lock"};
}

std::optional<CompileServerAddress> compileServerAddress(const std::string& javacRealPath,
                                                         const std::string& workingFolder,
                                                         const EnvironmentOverrides& overrides) {
  std::optional<std::string> folder = privateRuntimeFolder();
  if (!folder) return std::nullopt;
  std::string fingerprint = compileServerFingerprint(javacRealPath, workingFolder, overrides);
  return CompileServerAddress{compileServerPaths(*folder, fingerprint).socket, fingerprint};
}

bool peerIsOwnUser(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  // The kernel supplies these credentials, so the peer cannot state a user id of its own choosing.
  // A negative `fd` or a failed call counts as a stranger.
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}

std::string realPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace tovaro
