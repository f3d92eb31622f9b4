#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "cli/javac_client.h"
#include "common/core/data_folders.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/compile_server_place.h"

namespace tovaro::tqc {
namespace {

// Variables the javac launcher reads that a server started elsewhere cannot
// honour: with any of them set, javac itself compiles.
constexpr const char* kLauncherVariables[] = {"CLASSPATH", "JDK_JAVAC_OPTIONS", "JDK_JAVA_OPTIONS",
                                              "JAVA_TOOL_OPTIONS", "_JAVA_OPTIONS"};

// The first executable "javac" on PATH, as the shell would find it.
std::string findJavac() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  size_t from = 0;
  while (true) {
    size_t colon = folders.find(':', from);
    std::string folder = folders.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    std::string candidate = (folder.empty() ? "." : folder) + "/javac";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string::npos) return "";
    from = colon + 1;
  }
}

[[noreturn]] void becomeJavac(const std::string& javac, const std::vector<std::string>& arguments) {
  std::vector<char*> argv = {const_cast<char*>("javac")};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  ::execv(javac.c_str(), argv.data());
  std::fprintf(stderr, "tqc: cannot start %s: %s\n", javac.c_str(), std::strerror(errno));
  std::exit(127);
}

// What a request carries besides the fingerprint: the arguments javac itself
// sees, and the locale the launcher's -J options give it.
struct Request {
  std::string language, country;
  std::vector<std::string> arguments;
};

// nullopt when an option is one only a fresh JVM can honour.
std::optional<Request> requestFor(const std::vector<std::string>& arguments) {
  Request request;
  for (const std::string& a : arguments) {
    if (a.starts_with("-J-Duser.language="))
      request.language = a.substr(18);
    else if (a.starts_with("-J-Duser.country="))
      request.country = a.substr(17);
    else if (a.starts_with("-J"))
      return std::nullopt;
    else
      request.arguments.push_back(a);
  }
  if (request.language.empty() != request.country.empty()) return std::nullopt;
  return request;
}

void appendUint32(std::string& out, uint32_t n) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((n >> shift) & 0xff);
}

void appendField(std::string& out, const std::string& field) {
  appendUint32(out, static_cast<uint32_t>(field.size()));
  out += field;
}

uint32_t readUint32(const std::string& bytes, size_t at) {
  uint32_t n = 0;
  for (size_t i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(bytes[at + i]);
  return n;
}

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n, size -= static_cast<size_t>(n);
  }
  return true;
}

bool writeToFd(int fd, const std::string& text) {
  const char* data = text.data();
  size_t size = text.size();
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n, size -= static_cast<size_t>(n);
  }
  return true;
}

class Connection {
 public:
  ~Connection() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Connects to a socket of this user's; false when none answers there.
  bool open(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
    // The process at the other end must be this user's too.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid())
      return true;
    errno = EPERM;
    return false;
  }
  bool send(const std::string& bytes) { return writeAll(fd_, bytes.data(), bytes.size()); }
  // Reads exactly `count` bytes into `into`, each wait at most `timeoutMs`.
  bool read(size_t count, std::string& into, int timeoutMs) {
    into.clear();
    while (into.size() < count) {
      pollfd p{fd_, POLLIN, 0};
      int ready = ::poll(&p, 1, timeoutMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      char buffer[65536];
      size_t want = std::min(sizeof buffer, count - into.size());
      ssize_t n = ::recv(fd_, buffer, want, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      into.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

 private:
  int fd_ = -1;
};

enum class ServerAnswer { kNoServer, kNoAnswer, kDone };

struct Output {
  std::vector<std::pair<int, std::string>> writes;  // file descriptor, bytes
  int status = 0;
};

ServerAnswer compileOnServer(const std::string& socketPath, const std::string& fingerprint,
                             const Request& request, Output& output) {
  struct stat st {};
  if (::lstat(socketPath.c_str(), &st) != 0)
    return errno == ENOENT ? ServerAnswer::kNoServer : ServerAnswer::kNoAnswer;
  if (!isOwnPrivateSocket(socketPath)) return ServerAnswer::kNoAnswer;  // never another user's
  Connection server;
  if (!server.open(socketPath))
    return errno == ECONNREFUSED ? ServerAnswer::kNoServer : ServerAnswer::kNoAnswer;
  std::string bytes = "TQC1";
  appendUint32(bytes, static_cast<uint32_t>(3 + request.arguments.size()));
  appendField(bytes, fingerprint);
  appendField(bytes, request.language);
  appendField(bytes, request.country);
  for (const std::string& a : request.arguments) appendField(bytes, a);
  std::string answer;
  if (!server.send(bytes) || !server.read(1, answer, kServerAnswerMs) || answer != "A")
    return ServerAnswer::kNoAnswer;
  // Everything is kept until the exit status arrives: a server that dies
  // half-way leaves nothing printed, and javac then prints it all once.
  std::string header, data;
  while (server.read(5, header, kServerSilenceMs)) {
    uint32_t length = readUint32(header, 1);
    if (length > (64u << 20) || !server.read(length, data, kServerSilenceMs)) break;
    switch (header[0]) {
      case 'O':
        output.writes.emplace_back(1, data);
        break;
      case 'E':
        output.writes.emplace_back(2, data);
        break;
      case 'H':
        break;
      case 'X':
        if (length != 4) return ServerAnswer::kNoAnswer;
        output.status = static_cast<int>(readUint32(data, 0));
        return ServerAnswer::kDone;
      default:
        return ServerAnswer::kNoAnswer;
    }
  }
  return ServerAnswer::kNoAnswer;
}

std::string workingFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

}  // namespace

int javacCommand(const std::vector<std::string>& arguments) {
  std::string javac = findJavac();
  if (javac.empty()) {
    std::fprintf(stderr, "tqc: javac: command not found\n");
    return 127;
  }
  // "only": the server compiles or nothing does (to see that it serves).
  const char* mode = std::getenv(kCompileServerSwitch);
  const bool serverOnly = mode && std::string(mode) == "only";
  auto fallBack = [&]() -> int {
    if (!serverOnly) becomeJavac(javac, arguments);
    std::fprintf(stderr, "tqc: no compile server served this compile\n");
    return kExitNotServed;
  };
  if (!compileServerEnabled()) becomeJavac(javac, arguments);
  for (const char* name : kLauncherVariables)
    if (std::getenv(name)) return fallBack();
  std::optional<Request> request = requestFor(arguments);
  std::optional<std::string> folder = privateRuntimeFolder();
  std::string javacReal = realPath(javac);
  std::string cwd = workingFolder();
  if (!request || !folder || javacReal.empty() || cwd.empty()) return fallBack();

  std::string fingerprint = compileServerFingerprint(javacReal, cwd);
  CompileServerPaths paths = compileServerPaths(*folder, fingerprint);
  Output output;
  ServerAnswer answer = compileOnServer(paths.socket, fingerprint, *request, output);
  if (answer == ServerAnswer::kDone) {
    for (const auto& [fd, text] : output.writes)
      if (!writeToFd(fd, text)) break;
    return output.status;
  }
  // Outside the IDE the first compile starts the server for the next ones;
  // the IDE starts its own.
  if (answer == ServerAnswer::kNoServer && !std::getenv(kIdePidVariable)) {
    CompileServerStart start;
    start.javacRealPath = javacReal;
    start.classFolder = dataPath(kCompileServerFolder);
    start.workingFolder = cwd;
    start.idleSeconds = compileServerIdleSeconds();
    startCompileServer(start);
  }
  return fallBack();
}

}  // namespace tovaro::tqc
