// The warm compile server and its client, tqc javac, with the real JDK: a
// compile through the server prints exactly what a direct javac prints and
// exits the same; every way the server can fail ends in plain javac with
// the right output; the sockets stay private; the server leaves when idle
// or when the IDE it serves has gone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/core/java_home.h"
#include "common/core/texts.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/compile_server_place.h"
#include "runner/core/compile_server_protocol.h"
#include "support/compile_server_probe.h"
#include "support/poll_until.h"
#include "support/temp_folder.h"
#include "translate/translate_file.h"

namespace fs = std::filesystem;
using namespace tovaro;
using testing_support::bigJavaProgram;
using testing_support::hasTakenARequest;
using testing_support::rawRequest;
using testing_support::TempFolder;

namespace {

const std::string kTqc = TOVARO_RUN_DIR "/tqc";
const std::string kServerClasses = TOVARO_RUN_DIR "/compile-server";
// A bound on waiting for a JVM on a loaded machine, not a speed limit.
constexpr auto kPatience = std::chrono::seconds(120);

struct Finished {
  int status = -1;
  std::string out;
  std::string err;
  bool operator==(const Finished&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Finished& f) {
  return os << "status " << f.status << "\nout:\n" << f.out << "\nerr:\n" << f.err;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs argv[0] with the arguments, its output and errors kept apart.
Finished run(const std::vector<std::string>& argv) {
  TempFolder streams;
  std::string out = streams.file("out"), err = streams.file("err");
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(126);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readAll(out), readAll(err)};
}

bool waitFor(const std::function<bool()>& done) { return testing_support::pollUntil(done, kPatience); }

// The process that holds the server's lock (the JVM locks with fcntl).
pid_t lockHolder(const std::string& lockPath) {
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return -1;
  struct flock query {};
  query.l_type = F_WRLCK;
  query.l_whence = SEEK_SET;
  int result = ::fcntl(fd, F_GETLK, &query);
  ::close(fd);
  return result == 0 && query.l_type != F_UNLCK ? query.l_pid : -1;
}

bool hasEnded(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == pid; }

// A Unix socket listening at `path` (0600); the fake servers of the tests.
int listenAt(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(::listen(fd, 4), 0);
  return fd;
}

bool hasPendingConnection(int listener) {
  pollfd p{listener, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1;
}

// Each test has its own runtime folder (so its own servers), works in a
// temporary folder and finds the JDK's javac first on the PATH.
class CompileServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(javaHome_) << "no JDK";
    ::chmod(runtime_.path().c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    ::setenv("PATH", (*javaHome_ + "/bin:/usr/bin:/bin").c_str(), 1);
    for (const char* name : {"CLASSPATH", "JDK_JAVAC_OPTIONS", "JAVA_TOOL_OPTIONS", "_JAVA_OPTIONS",
                             kCompileServerSwitch, kIdePidVariable})
      ::unsetenv(name);
    ASSERT_EQ(::chdir(work_.path().c_str()), 0);
    javac_ = *javaHome_ + "/bin/javac";
    cwd_ = realPath(work_.path());
  }
  void TearDown() override {
    ASSERT_EQ(::chdir("/"), 0);
    if (server_ > 0) {
      ::kill(server_, SIGKILL);
      ::waitpid(server_, nullptr, 0);
    }
  }

  // Returns once the server has finished every earlier request: it serves
  // one at a time, so a new one is answered only then.
  void waitUntilServerIsFree() {
    namespace protocol = compile_server;
    std::string fingerprint = compileServerFingerprint(realPath(javac_), cwd_);
    rawRequest(paths().socket,
               *protocol::encodeRequest(protocol::kKindCompile, fingerprint, {"", "", "-version"}));
  }

  CompileServerPaths paths() {
    auto folder = privateRuntimeFolder();
    EXPECT_TRUE(folder);
    return compileServerPaths(folder.value_or(""), compileServerFingerprint(realPath(javac_), cwd_));
  }

  pid_t startServer(int idleSeconds = 600, pid_t watch = 0) {
    CompileServerStart start{realPath(javac_), kServerClasses, cwd_, idleSeconds, watch, {}};
    server_ = startCompileServer(start);
    EXPECT_GT(server_, 0);
    std::string socket = paths().socket;
    EXPECT_TRUE(waitFor([&] { return isOwnPrivateSocket(socket) || hasEnded(server_); }))
        << "server never listened";
    return server_;
  }

  // The pipeline's compile arguments for a file.
  static std::vector<std::string> compileArguments(const std::string& file, const std::string& encoding) {
    return {"-encoding", encoding, "-J-Duser.language=zh", "-J-Duser.country=CN", file};
  }
  Finished direct(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {javac_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run(argv);
  }
  Finished client(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {kTqc, "javac"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run(argv);
  }

  std::optional<std::string> javaHome_ = findJavaHome();
  TempFolder runtime_, work_;
  std::string javac_, cwd_;
  pid_t server_ = -1;
};

TEST_F(CompileServerTest, ServerPrintsWhatJavacPrints) {
  startServer();
  // The server compiles or the client reports that none answered.
  ::setenv(kCompileServerSwitch, "only", 1);
  std::string broken =
      work_.write("Broken.java", utf8ToGbk("public class Broken {\n"
                                           "  void f() { int 数 = \"文本\"; undefined(); }\n}\n"));
  std::string warned = work_.write("Warned.java", "public class Warned { Integer i = new Integer(5); }\n");
  std::string clean =
      work_.write("Clean.java", "public class Clean { public static void main(String[] a) {} }\n");
  work_.write("Uses.java", "public class Uses { Clean other; }\n");
  std::string tq =
      work_.write("你好.tq", utf8ToGbk("主类 你好\r\n\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n"
                                       "\t\t整数型 数量 = \"三\";\r\n\t\t系统.输出.打印换行(数量);\r\n"
                                       "\t结束 函数\r\n结束 主类\r\n"));
  FolderTranslation translated = translateFileIntoFolder(tq, "你好", work_.file("win"));
  ASSERT_TRUE(translated.source.ok());
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
  } cases[] = {
      {"Java file with errors", compileArguments(broken, "GB18030"), 1},
      {"translated file with Chinese names", compileArguments(work_.file("win/你好.java"), "GB18030"), 1},
      {"warnings only", compileArguments(warned, "UTF-8"), 0},
      {"no messages", compileArguments(clean, "UTF-8"), 0},
      {"a file that does not exist", compileArguments(work_.file("Missing.java"), "UTF-8"), 2},
      {"the default locale, relative path", {"-encoding", "UTF-8", "Broken.java"}, 1},
      {"a class found on the default class path, the working folder", {"Uses.java"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Finished expected = direct(c.arguments);
    EXPECT_EQ(expected.status, c.status) << expected;
    EXPECT_FALSE(expected.status != 0 && expected.err.empty());
    EXPECT_EQ(client(c.arguments), expected);
  }
  EXPECT_TRUE(fs::exists(work_.file("Clean.class")));
  EXPECT_FALSE(hasEnded(server_));
}

// A compile whose client has gone (a stop kills it; or it hangs up after the
// server took its request) writes nothing: the class file appears neither
// then nor after the server has finished.
TEST_F(CompileServerTest, AbandonedCompileWritesNoClassFile) {
  startServer();
  std::string big = work_.write("Big.java", bigJavaProgram("Big"));
  std::string small = work_.write("Small.java", "class Small {}\n");
  ::setenv(kCompileServerSwitch, "only", 1);
  auto fingerprint = compileServerFingerprint(realPath(javac_), cwd_);
  struct Case {
    const char* how;
    std::function<void()> leave;
  } cases[] = {
      {"the client is killed during the compile",
       [&] {
         pid_t client = ::fork();
         if (client == 0) {
           ::execl(kTqc.c_str(), kTqc.c_str(), "javac", big.c_str(), nullptr);
           ::_exit(127);
         }
         ASSERT_TRUE(waitFor([&] { return hasTakenARequest(server_) || hasEnded(client); }));
         ::kill(client, SIGKILL);
         ::waitpid(client, nullptr, 0);
       }},
      {"the client hangs up once the server has taken the request",
       [&] {
         namespace protocol = compile_server;
         auto request = protocol::encodeRequest(protocol::kKindCompile, fingerprint, {"", "", big});
         int connection = -1;
         EXPECT_EQ(rawRequest(paths().socket, *request, &connection), "A");
         ::close(connection);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.leave();
    waitUntilServerIsFree();
    EXPECT_FALSE(fs::exists(work_.file("Big.class")));
    // The server serves the next compile, and that one's class is written.
    EXPECT_EQ(client({small}).status, 0);
    EXPECT_TRUE(fs::exists(work_.file("Small.class")));
  }
}

// A client whose server falls silent after taking its request (here:
// stopped) gives up and compiles with javac; the server's late result must
// not land on javac's class file.
TEST_F(CompileServerTest, ClientGivingUpAfterAcceptanceDoesNotRace) {
  startServer();
  std::string big = work_.write("Big.java", bigJavaProgram("Big"));
  pid_t client = ::fork();
  if (client == 0) {
    ::execl(kTqc.c_str(), kTqc.c_str(), "javac", big.c_str(), nullptr);
    ::_exit(127);
  }
  ASSERT_TRUE(waitFor([&] { return hasTakenARequest(server_) || hasEnded(client); }));
  ::kill(server_, SIGSTOP);
  int status = -1;
  ::waitpid(client, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  struct stat javacs {};
  ASSERT_EQ(::stat(work_.file("Big.class").c_str(), &javacs), 0);
  ::kill(server_, SIGCONT);
  waitUntilServerIsFree();
  struct stat after {};
  ASSERT_EQ(::stat(work_.file("Big.class").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, javacs.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, javacs.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, javacs.st_mtim.tv_nsec);
}

// Requests the server cannot or will not serve get a refusal with a reason,
// read before any of the request's body.
TEST_F(CompileServerTest, RefusesWithAReason) {
  namespace protocol = compile_server;
  startServer();
  std::string fingerprint = compileServerFingerprint(realPath(javac_), cwd_);
  std::string good = *protocol::encodeRequest(protocol::kKindCompile, fingerprint, {"", "", "-version"});
  std::string oversize = good.substr(0, 6) + std::string("\x01\0\0\x01", 4);  // 16 MiB + 1, nothing sent
  std::string oldVersion = good;
  oldVersion[4] = 1;
  std::string unknownKind = good;
  unknownKind[5] = '?';
  std::string short_ = good.substr(0, good.size() - 2) + std::string(2, '\0');
  short_[13] = static_cast<char>(short_[13] + 3);  // the fingerprint's length reaches past the body
  struct Case {
    const char* what;
    std::string request;
    const char* reason;
  } cases[] = {
      {"over the size bound", oversize, "bound is 16777216"},
      {"another protocol version", oldVersion, "version 2"},
      {"an unknown kind", unknownKind, "unknown request kind ?"},
      {"fields that do not fill the body", short_, "malformed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string answer = rawRequest(paths().socket, c.request);
    ASSERT_GE(answer.size(), 5u) << answer;
    EXPECT_EQ(answer[0], protocol::kAnswerRefused);
    EXPECT_EQ(protocol::readUint32(answer, 1), answer.size() - 5);
    EXPECT_NE(answer.find(c.reason), std::string::npos) << answer;
  }
  // A well-formed request is still served.
  EXPECT_EQ(rawRequest(paths().socket, good).substr(0, 1), "A");
}

// The socket's modes keep other users out; were they opened, the server
// still serves only its own user. Needs root, to be another user.
TEST_F(CompileServerTest, RefusesAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  namespace protocol = compile_server;
  startServer();
  std::string socket = paths().socket;
  for (const std::string& open : {runtime_.path(), fs::path(socket).parent_path().string()})
    ::chmod(open.c_str(), 0711);
  ::chmod(socket.c_str(), 0666);
  std::string request = *protocol::encodeRequest(
      protocol::kKindCompile, compileServerFingerprint(realPath(javac_), cwd_), {"", "", "x"});
  TempFolder streams;
  std::string answerFile = streams.file("answer");
  ::chmod(streams.path().c_str(), 0777);
  pid_t other = ::fork();
  if (other == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
    std::ofstream(answerFile, std::ios::binary) << rawRequest(socket, request);
    ::_exit(0);
  }
  int status = -1;
  ::waitpid(other, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string answer = readAll(answerFile);
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(answer[0], protocol::kAnswerRefused) << answer;
  EXPECT_NE(answer.find("only its own user"), std::string::npos) << answer;
}

TEST_F(CompileServerTest, SocketFolderAndFileArePrivate) {
  // Our own folder left open is closed before use.
  std::string folder = runtime_.file("tovaro");
  fs::create_directory(folder);
  ::chmod(folder.c_str(), 0777);
  startServer();
  struct stat st {};
  ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::lstat(paths().socket.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST_F(CompileServerTest, FirstCompileWithoutServerIsJavacAndStartsOne) {
  ::setenv(kCompileServerIdleVariable, "60", 1);
  std::string file = work_.write("Broken.java", "class Broken { int x = \"s\"; }\n");
  auto arguments = compileArguments(file, "UTF-8");
  Finished expected = direct(arguments);
  EXPECT_EQ(client(arguments), expected);
  std::string socket = paths().socket;
  ASSERT_TRUE(waitFor([&] { return isOwnPrivateSocket(socket); }));
  ::setenv(kCompileServerSwitch, "only", 1);
  EXPECT_EQ(client(arguments), expected);
  // Not our child: it was started by the client. It holds the lock.
  pid_t started = lockHolder(paths().lock);
  ASSERT_GT(started, 0);
  ::kill(started, SIGKILL);
}

// Fake servers at the socket path: each misbehaves in one way, and the
// client must print exactly javac's text, once.
TEST_F(CompileServerTest, BrokenServersFallBackToJavac) {
  ::setenv(kIdePidVariable, "1", 1);  // no server started by the client here
  std::string file = work_.write("Broken.java", utf8ToGbk("class Broken { int 数 = \"s\"; }\n"));
  auto arguments = compileArguments(file, "GB18030");
  Finished expected = direct(arguments);
  ASSERT_EQ(expected.status, 1);
  std::string socket = paths().socket;

  {
    SCOPED_TRACE("stale socket: nobody listens");
    ::close(listenAt(socket));
    EXPECT_EQ(client(arguments), expected);
    ::unlink(socket.c_str());
  }
  {
    SCOPED_TRACE("no answer: connected, never read");
    int listener = listenAt(socket);
    EXPECT_EQ(client(arguments), expected);
    ::close(listener);
    ::unlink(socket.c_str());
  }
  {
    SCOPED_TRACE("killed mid-compile: took the request, sent half a frame, gone");
    int listener = listenAt(socket);
    std::thread fake([listener] {
      int c = ::accept(listener, nullptr, nullptr);
      char buffer[4096];
      (void)!::read(c, buffer, sizeof buffer);
      const char half[] =
          "AE\0\0\0\x40"
          "Broken.java:1: ";
      (void)!::write(c, half, sizeof half - 1);
      ::close(c);
    });
    EXPECT_EQ(client(arguments), expected);
    fake.join();
    ::close(listener);
    ::unlink(socket.c_str());
  }
  {
    SCOPED_TRACE("another setting: the server declines");
    int listener = listenAt(socket);
    std::thread fake([listener] {
      int c = ::accept(listener, nullptr, nullptr);
      char buffer[4096];
      (void)!::read(c, buffer, sizeof buffer);
      (void)!::write(c, "N", 1);
      ::close(c);
    });
    EXPECT_EQ(client(arguments), expected);
    fake.join();
    ::close(listener);
    ::unlink(socket.c_str());
  }
}

TEST_F(CompileServerTest, RealServerKilledLeavesAStaleSocketAndJavacCompiles) {
  ::setenv(kIdePidVariable, "1", 1);
  startServer();
  ::kill(server_, SIGKILL);
  ::waitpid(server_, nullptr, 0);
  server_ = -1;
  ASSERT_TRUE(fs::exists(paths().socket));
  std::string file = work_.write("Broken.java", "class Broken { int x = \"s\"; }\n");
  auto arguments = compileArguments(file, "UTF-8");
  EXPECT_EQ(client(arguments), direct(arguments));
}

// A socket or folder of another user is never connected to. Needs root, to
// give them away.
TEST_F(CompileServerTest, AnotherUsersSocketIsNeverUsed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of another user";
  ::setenv(kIdePidVariable, "1", 1);
  std::string file = work_.write("Broken.java", "class Broken { int x = \"s\"; }\n");
  auto arguments = compileArguments(file, "UTF-8");
  Finished expected = direct(arguments);
  std::string socket = paths().socket;
  {
    SCOPED_TRACE("socket owned by another user");
    int listener = listenAt(socket);
    ASSERT_EQ(::chown(socket.c_str(), 65534, 65534), 0);
    EXPECT_EQ(client(arguments), expected);
    EXPECT_FALSE(hasPendingConnection(listener));
    ::close(listener);
    ::unlink(socket.c_str());
  }
  {
    SCOPED_TRACE("socket others may open");
    int listener = listenAt(socket);
    ::chmod(socket.c_str(), 0666);
    EXPECT_EQ(client(arguments), expected);
    EXPECT_FALSE(hasPendingConnection(listener));
    ::close(listener);
    ::unlink(socket.c_str());
  }
  {
    SCOPED_TRACE("folder owned by another user");
    int listener = listenAt(socket);
    ASSERT_EQ(::chown(fs::path(socket).parent_path().c_str(), 65534, 65534), 0);
    EXPECT_FALSE(privateRuntimeFolder());
    EXPECT_EQ(client(arguments), expected);
    EXPECT_FALSE(hasPendingConnection(listener));
    ::close(listener);
  }
}

TEST_F(CompileServerTest, ServerLeavesWhenIdle) {
  startServer(2);
  EXPECT_TRUE(waitFor([&] { return hasEnded(server_); }));
  EXPECT_FALSE(fs::exists(paths().socket));
  server_ = -1;
}

TEST_F(CompileServerTest, ServerLeavesWithTheIde) {
  pid_t ide = ::fork();
  if (ide == 0) {
    ::pause();
    ::_exit(0);
  }
  startServer(600, ide);
  EXPECT_FALSE(hasEnded(server_));
  ::kill(ide, SIGKILL);
  ::waitpid(ide, nullptr, 0);
  EXPECT_TRUE(waitFor([&] { return hasEnded(server_); }));
  EXPECT_FALSE(fs::exists(paths().socket));
  server_ = -1;
}

TEST_F(CompileServerTest, SwitchedOffOrUnservableIsPlainJavac) {
  std::string file = work_.write("Broken.java", "class Broken { int x = \"s\"; }\n");
  startServer();
  ::setenv(kCompileServerSwitch, "only", 1);
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* variable;
  } cases[] = {
      {"a -J option only a fresh JVM can honour", {"-J-Xmx64m", "-encoding", "UTF-8", file}, nullptr},
      {"a language without a country", {"-J-Duser.language=zh", "-encoding", "UTF-8", file}, nullptr},
      {"CLASSPATH set", {"-encoding", "UTF-8", file}, "CLASSPATH"},
      {"JDK_JAVAC_OPTIONS set", {"-encoding", "UTF-8", file}, "JDK_JAVAC_OPTIONS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.variable) ::setenv(c.variable, "-nowarn", 1);
    Finished result = client(c.arguments);
    // "only" refuses rather than compiling elsewhere: none of these reached the server.
    EXPECT_EQ(result.status, 125) << result;
    if (c.variable) ::unsetenv(c.variable);
  }
  ::setenv(kCompileServerSwitch, "off", 1);
  auto arguments = compileArguments(file, "UTF-8");
  EXPECT_EQ(client(arguments), direct(arguments));
}

}  // namespace
