#include <fcntl.h>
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
#include "common/core/unique_handles.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/compile_server_place.h"
#include "runner/core/compile_server_protocol.h"

namespace tovaro::tqc {
namespace {

namespace protocol = tovaro::compile_server;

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
  // Connects to a socket of this user's; false when none answers there.
  bool open(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    fd_.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd_.valid() || ::connect(fd_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      return false;
    // The process at the other end must be this user's too.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd_.get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid())
      return true;
    errno = EPERM;
    return false;
  }
  bool send(const std::string& bytes) { return writeAll(fd_.get(), bytes.data(), bytes.size()); }
  // Reads exactly `count` bytes into `into`, each wait at most `timeoutMs`.
  bool read(size_t count, std::string& into, int timeoutMs) {
    into.clear();
    while (into.size() < count) {
      pollfd p{fd_.get(), POLLIN, 0};
      int ready = ::poll(&p, 1, timeoutMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      char buffer[65536];
      size_t want = std::min(sizeof buffer, count - into.size());
      ssize_t n = ::recv(fd_.get(), buffer, want, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      into.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

 private:
  UniqueFd fd_;
};

enum class ServerAnswer { kNoServer, kNoAnswer, kRefused, kDone };

struct Output {
  std::vector<std::pair<int, std::string>> writes;         // file descriptor, bytes
  std::vector<std::pair<std::string, std::string>> files;  // path, bytes: the class files
  int status = 0;
  std::string refusal;  // the server's reason, when it refused
};

// Reads one length-prefixed field of `bytes` at `at` into `into`.
bool takeField(const std::string& bytes, size_t& at, std::string& into) {
  if (bytes.size() - at < 4) return false;
  uint32_t length = protocol::readUint32(bytes, at);
  at += 4;
  if (length > bytes.size() - at) return false;
  into = bytes.substr(at, length);
  at += length;
  return true;
}

ServerAnswer compileOnServer(const std::string& socketPath, const std::string& request, Output& output) {
  struct stat st {};
  if (::lstat(socketPath.c_str(), &st) != 0)
    return errno == ENOENT ? ServerAnswer::kNoServer : ServerAnswer::kNoAnswer;
  if (!isOwnPrivateSocket(socketPath)) return ServerAnswer::kNoAnswer;  // never another user's
  Connection server;
  if (!server.open(socketPath))
    return errno == ECONNREFUSED ? ServerAnswer::kNoServer : ServerAnswer::kNoAnswer;
  std::string answer;
  if (!server.send(request) || !server.read(1, answer, kServerAnswerMs)) return ServerAnswer::kNoAnswer;
  if (answer[0] == protocol::kAnswerRefused) {
    std::string length;
    if (server.read(4, length, kServerAnswerMs) && protocol::readUint32(length, 0) < 4096)
      server.read(protocol::readUint32(length, 0), output.refusal, kServerAnswerMs);
    return ServerAnswer::kRefused;
  }
  if (answer[0] != protocol::kAnswerAccepted) return ServerAnswer::kNoAnswer;
  // Everything is kept until the exit status arrives: a server that dies
  // half-way leaves nothing printed and nothing written (the server itself
  // writes no file), and javac then does it all once.
  std::string header, data;
  while (server.read(5, header, kServerSilenceMs)) {
    uint32_t length = protocol::readUint32(header, 1);
    if (length > (64u << 20) || !server.read(length, data, kServerSilenceMs)) break;
    switch (header[0]) {
      case protocol::kFrameOut:
        output.writes.emplace_back(1, data);
        break;
      case protocol::kFrameErr:
        output.writes.emplace_back(2, data);
        break;
      case protocol::kFrameAlive:
        break;
      case protocol::kFrameFile: {
        size_t at = 0;
        std::string path;
        if (!takeField(data, at, path) || !path.starts_with("/")) return ServerAnswer::kNoAnswer;
        output.files.emplace_back(path, data.substr(at));
        break;
      }
      case protocol::kFrameExit:
        if (length != 4) return ServerAnswer::kNoAnswer;
        output.status = static_cast<int>(protocol::readUint32(data, 0));
        return ServerAnswer::kDone;
      default:
        return ServerAnswer::kNoAnswer;
    }
  }
  return ServerAnswer::kNoAnswer;
}

// Writes a class file where javac would: its folder made when missing, the
// file created with the umask's modes.
bool writeClassFile(const std::string& path, const std::string& bytes) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    if (::mkdir(path.substr(0, slash).c_str(), 0777) != 0 && errno != EEXIST) return false;
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd.valid()) return false;
  bool written = writeToFd(fd.get(), bytes);
  return ::close(fd.release()) == 0 && written;  // a failed close is a failed write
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
  std::vector<std::string> fields = {request->language, request->country};
  fields.insert(fields.end(), request->arguments.begin(), request->arguments.end());
  std::optional<std::string> bytes = protocol::encodeRequest(protocol::kKindCompile, fingerprint, fields);
  if (!bytes) return fallBack();  // over the server's bound: javac takes it
  Output output;
  ServerAnswer answer = compileOnServer(paths.socket, *bytes, output);
  if (answer == ServerAnswer::kDone) {
    for (const auto& [path, content] : output.files) {
      if (writeClassFile(path, content)) continue;
      std::fprintf(stderr, "tqc: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
      if (output.status == 0) output.status = 1;
    }
    for (const auto& [fd, text] : output.writes)
      if (!writeToFd(fd, text)) break;
    return output.status;
  }
  if (answer == ServerAnswer::kRefused && serverOnly)
    std::fprintf(stderr, "tqc: the compile server refused: %s\n", output.refusal.c_str());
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
