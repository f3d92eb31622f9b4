// Where the warm compile server listens, and the checks that keep it
// private: a folder only this user can enter (mode 0700), a socket of this
// user's that nobody else can open (mode 0600). A socket or folder that
// fails a check is never used; the compile then runs plain javac.
#pragma once

#include <optional>
#include <string>

#include "runner/core/environment_store.h"

namespace tovaro {

// "off" (or "0") in this variable turns the compile server off; "only" makes
// tqc javac fail rather than compile without it (to see that it serves).
extern const char* const kCompileServerSwitch;  // "TOVARO_COMPILE_SERVER"
// Seconds without a request after which the server exits (tests shorten it).
extern const char* const kCompileServerIdleVariable;  // "TOVARO_COMPILE_SERVER_IDLE_SECONDS"
// Set by the IDE for its shell: the IDE starts and keeps the server itself.
extern const char* const kIdePidVariable;  // "TOVARO_IDE_PID"
inline constexpr int kCompileServerIdleSeconds = 15 * 60;

bool compileServerEnabled();
int compileServerIdleSeconds();

// `path` is a folder (not a link) owned by this user that no one else may
// enter, read or write.
bool isPrivateFolder(const std::string& path);
// `path` is a socket (not a link) owned by this user that no one else may
// open.
bool isOwnPrivateSocket(const std::string& path);

// The folder of the sockets: "$XDG_RUNTIME_DIR/tovaro" when that variable
// names a private folder, else "/tmp/tovaro-UID"; made with mode 0700 when
// missing. nullopt when it is not a private folder of this user.
std::optional<std::string> privateRuntimeFolder();

// Everything besides its arguments that decides what javac prints: the
// javac (its real path), the locale variables, the working folder and the
// umask. A server serves only compiles of its own fingerprint. The locale
// variables are this process's, or those `overrides` sets for a child.
std::string compileServerFingerprint(const std::string& javacRealPath, const std::string& workingFolder,
                                     const EnvironmentOverrides& overrides = {});

struct CompileServerPaths {
  std::string socket;
  std::string lock;
};
// One socket per fingerprint, named by its hash.
CompileServerPaths compileServerPaths(const std::string& folder, const std::string& fingerprint);

// Where the server for compiles of `javacRealPath` in `workingFolder` (with
// `overrides` of the locale variables) listens, and the fingerprint it
// serves; nullopt without a private runtime folder.
struct CompileServerAddress {
  std::string socket;
  std::string fingerprint;
};
std::optional<CompileServerAddress> compileServerAddress(const std::string& javacRealPath,
                                                         const std::string& workingFolder,
                                                         const EnvironmentOverrides& overrides = {});

// The process at the other end of the connected Unix socket `fd` is this
// user's.
bool peerIsOwnUser(int fd);

// The real path of `path` (links resolved), or "" when it does not exist.
std::string realPath(const std::string& path);

}  // namespace tovaro
