// Looking at a running compile server from a test: whether it has taken a
// request, and raw requests that wait for its whole answer.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// A thread of `pid` named `name` is running (the JVM names its threads).
inline bool hasThread(pid_t pid, const std::string& name) {
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::stringstream s;
    s << comm.rdbuf();
    if (s.str() == name + "\n") return true;
  }
  return false;
}

// The server has taken a request: its heartbeat thread runs from then on
// (until the compile ends, or the client is found gone).
inline bool hasTakenARequest(pid_t server) { return hasThread(server, "heartbeat"); }

// A Java class big enough that compiling it takes a while, warm or not.
inline std::string bigJavaProgram(const std::string& name) {
  std::string text = "public class " + name + " {\n";
  for (int i = 0; i < 1500; ++i) {
    std::string n = std::to_string(i);
    text += "  static int f" + n + "(java.util.List<Integer> xs) { int s = " + n +
            "; for (int x : xs) s += x; return s > 0 ? s : xs.stream().mapToInt(v -> v * " + n +
            ").sum(); }\n";
  }
  return text + "  public static void main(String[] a) {}\n}\n";
}

// Connects to `socket`, sends `bytes` and returns all the server answers
// until it closes (waiting at most two minutes for each piece); with `keep`,
// returns after the first byte and hands the connection over instead.
inline std::string rawRequest(const std::string& socket, const std::string& bytes, int* keep = nullptr) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return "(no connection: " + std::string(std::strerror(errno)) + ")";
  }
  // A server that refuses may hang up before reading it all: no SIGPIPE.
  (void)!::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  std::string answer;
  char buffer[4096];
  while (true) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 120000) != 1) break;
    ssize_t n = ::read(fd, buffer, keep ? 1 : sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
    if (keep) break;
  }
  if (keep)
    *keep = fd;
  else
    ::close(fd);
  return answer;
}

}  // namespace testing_support
