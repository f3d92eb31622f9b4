// The build shell with the real bash and the real JDK.
#include "runner/core/shell_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include <thread>

#include "common/core/texts.h"
#include "runner/core/command_lines.h"
#include "runner/core/shell_process_tree.h"
#include "support/poll_until.h"
#include "support/process_group.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace tovaro;
using testing_support::groupIsGone;
using testing_support::groupMembers;
using testing_support::pollUntil;
using testing_support::TempFolder;

namespace {

// Waits until the process group holds `count` processes named `name`.
bool waitForMembers(int group, const std::string& name, size_t count) {
  return pollUntil([&] {
    std::vector<std::string> members = groupMembers(group);
    return static_cast<size_t>(std::count(members.begin(), members.end(), name)) >= count;
  });
}

pid_t parentOf(pid_t pid) {
  for (const ProcessEntry& e : readProcessTable())
    if (e.pid == pid) return e.parent;
  return -1;
}

// As the program's main() does.
const bool prepared = (prepareProcessForRuns(), true);

// Waits until no process of the group is left: stop() leaves the last ones
// to end (and be reaped) in the background.
bool groupEnds(int group) {
  return pollUntil([group] { return groupIsGone(group); }, std::chrono::seconds(10));
}

// A shell with a thread that collects its output.
class Session {
 public:
  explicit Session(const fs::path& folder) {
    EXPECT_EQ(shell.start(folder.string()), 0);
    reader_ = std::thread([this] {
      char buffer[260];
      while (size_t n = shell.readOutput(buffer, sizeof buffer)) {
        std::lock_guard lock(mutex_);
        output_.append(buffer, n);
      }
      std::lock_guard lock(mutex_);
      ended_ = true;
    });
  }
  ~Session() { stop(); }

  void send(const std::string& line) { EXPECT_TRUE(shell.writeInput(line + "\n")); }
  std::string output() {
    std::lock_guard lock(mutex_);
    return output_;
  }
  // Waits until the output holds `text` (or, with an empty text, until it ends).
  bool waitFor(const std::string& text, std::chrono::seconds limit = 60s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard lock(mutex_);
        if (text.empty() ? ended_ : output_.find(text) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }
  void stop() {
    shell.interruptReading();
    if (reader_.joinable()) reader_.join();
    shell.stop();
  }

  ShellProcess shell;

 private:
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
  bool ended_ = false;
};

void writeGbk(const fs::path& file, const std::string& utf8) {
  std::ofstream(file, std::ios::binary) << utf8ToGbk(utf8);
}

}  // namespace

TEST(ShellProcess, RunsLinesInOrderWithErrorsInTheSameStream) {
  TempFolder folder;
  Session session(folder.path());
  session.send("echo one; echo two >&2");
  session.send("cd /");
  session.send("pwd; echo done");
  ASSERT_TRUE(session.waitFor("done\n"));
  // bash -v echoes each line as it reads it.
  EXPECT_EQ(session.output(), "echo one; echo two >&2\none\ntwo\ncd /\npwd; echo done\n/\ndone\n");
}

TEST(ShellProcess, InputForARunningProgramIsNotReadByTheShell) {
  TempFolder folder;
  Session session(folder.path());
  // Sent in one write: the shell reads only its own line.
  EXPECT_TRUE(
      session.shell.writeInput("sh -c 'read a; read b; echo \"got $a|$b\"'\nfirst\nsecond\necho after\n"));
  ASSERT_TRUE(session.waitFor("after\n"));
  EXPECT_NE(session.output().find("got first|second\n"), std::string::npos);
  EXPECT_EQ(session.output().find("first: command not found"), std::string::npos);
}

TEST(ShellProcess, StopEndsTheShellAndEverythingItStarted) {
  TempFolder folder;
  Session session(folder.path());
  int group = session.shell.processGroup();
  ASSERT_GT(group, 0);
  session.send("(while :; do :; done) & sleep 1000 & while :; do :; done");
  // The shell, its subshell and the sleep.
  ASSERT_TRUE(waitForMembers(group, "sleep", 1));
  ASSERT_TRUE(waitForMembers(group, "bash", 2));
  session.stop();
  EXPECT_TRUE(groupEnds(group));
  EXPECT_FALSE(session.shell.started());
}

// An orphan that cleared its environment carries no mark; it comes back to
// this process (the subreaper) and is still the run's. A child of this
// process that is spared (as the compile server is) stays.
TEST(ShellProcess, StopEndsAnOrphanWithoutEnvironmentAndSparesTheServer) {
  pid_t server = ::fork();
  if (server == 0) {
    ::setsid();
    ::pause();
    ::_exit(0);
  }
  spareFromRuns(server);
  TempFolder folder;
  Session session(folder.path());
  session.send("sh -c 'env -i sleep 1000 & echo orphan=$!'");
  std::smatch found;
  std::regex printed("orphan=(\\d+)\n");  // not the echoed command line's "$!"
  std::string output;
  ASSERT_TRUE(pollUntil([&] { return std::regex_search(output = session.output(), found, printed); }))
      << output;
  pid_t orphan = std::stoi(found[1].str());
  // Orphaned and back here, with no mark.
  ASSERT_TRUE(pollUntil([&] { return ::getpgid(orphan) >= 0 && parentOf(orphan) == ::getpid(); }));
  session.stop();
  EXPECT_TRUE(pollUntil([&] { return ::kill(orphan, 0) != 0; }, std::chrono::seconds(10)));
  EXPECT_EQ(::kill(server, 0), 0) << "the spared process was touched";
  ::kill(server, SIGKILL);
  ::waitpid(server, nullptr, 0);
  forgetSpared(server);
}

TEST(ShellProcess, DestroyingStopsAndAGoneShellTakesNoInput) {
  TempFolder folder;
  int group = 0;
  {
    ShellProcess shell;
    ASSERT_EQ(shell.start(folder.path()), 0);
    group = shell.processGroup();
    EXPECT_TRUE(shell.writeInput("sleep 1000 &\nexec sleep 1000\n"));
    // The started sleep and the shell that became one.
    ASSERT_TRUE(waitForMembers(group, "sleep", 2));
  }
  EXPECT_TRUE(groupEnds(group));

  ShellProcess shell;
  ASSERT_EQ(shell.start(folder.path()), 0);
  EXPECT_TRUE(shell.writeInput("exit\n"));
  ASSERT_TRUE(pollUntil([&] { return shell.hasExited(); }, std::chrono::seconds(5)));
  // EPIPE, not SIGPIPE: this test program goes on.
  EXPECT_FALSE(shell.writeInput(std::string(100000, 'x')));
  shell.stop();
}

// Every path and name is a name: built by commandLines, compiled by the real
// javac and run by the real java; nothing in them runs as a command.
TEST(ShellProcess, NamesWithShellCharactersCompileAndRunAsNames) {
  TempFolder temp;
  fs::path root = temp.path();
  fs::path folder = root / "sp ace 'q' \"dq\" ;semi &amp $(touch PWNED1) `touch PWNED2` $HOME 中文";
  fs::create_directories(folder);
  struct Case {
    std::string file;    // file name in `folder`
    std::string source;  // its text (written as GBK)
    std::string expect;  // in the output
  };
  const Case cases[] = {
      {"Hello.java",
       "public class Hello { public static void main(String[] a) { System.out.println(\"hi Hello\"); } }",
       "hi Hello\n"},
      {"A$b.java",
       "public class A$b { public static void main(String[] a) { System.out.println(\"dollar ok\"); } }",
       "dollar ok\n"},
      {"你好.java",
       "public class 你好 { public static void main(String[] 参数) { String 问候 = \"你好，世界\"; "
       "System.out.println(问候); } }",
       "你好，世界\n"},
      // Compiles (the class is not public) but runs no class of that name.
      {"x';touch PWNED3;'$(touch PWNED4).java", "class Z {}",
       "main class x';touch PWNED3;'$(touch PWNED4)\n"},
  };
  for (const auto& c : cases) {
    writeGbk(folder / c.file, c.source);
    RunUnit unit = tabRunUnit((folder / c.file).string(), c.file, TextEncoding::Gbk);
    Session session(root);
    for (const auto& line : commandLines(unit)) session.send(line);
    ASSERT_TRUE(session.waitFor(""));  // the shell was replaced by java, which has ended
    std::string output = session.output();
    EXPECT_NE(output.find(c.expect), std::string::npos) << output;
    EXPECT_EQ(output.find("错误:"), std::string::npos) << output;  // compiled without errors
  }
  EXPECT_TRUE(fs::exists(folder / "Z.class"));
  for (const auto& entry : fs::recursive_directory_iterator(root))
    EXPECT_EQ(entry.path().filename().string().rfind("PWNED", 0), std::string::npos) << entry.path();
}
