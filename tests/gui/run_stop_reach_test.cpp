// Stop reaches every process of a run, also those that left the shell's
// process group (setsid) or were orphaned (nohup … &): after the run button,
// closing the window, or SIGTERM to the real program, none of them is left,
// while the same commands started by this test outside the run go on.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <memory>

#include "event_wait.h"
#include "gui_test_support.h"
#include "runner/core/shell_process_tree.h"
#include "runner/run_pipeline.h"
#include "support/x_display.h"

using namespace testing_support;

extern char** environ;

namespace {

constexpr int kLongWaitMs = 90000;  // compiling under the sanitizers on a busy machine

std::string readProc(pid_t pid, const char* file) {
  return tovaro::readFileBytes("/proc/" + std::to_string(pid) + "/" + file).value_or("");
}

// The live processes whose command line is exactly `sleep DURATION`.
std::vector<pid_t> sleepsOf(const std::string& duration) {
  std::vector<pid_t> found;
  for (const tovaro::ProcessEntry& entry : tovaro::readProcessTable())
    if (!entry.zombie && readProc(entry.pid, "cmdline") == std::string("sleep\0", 6) + duration + '\0')
      found.push_back(entry.pid);
  return found;
}

// Live processes marked as belonging to a run of the IDE process `ide`.
int runProcessesOf(pid_t ide) {
  std::string prefix = std::string(tovaro::kRunMarkVariable) + "=" + std::to_string(ide) + "-";
  int count = 0;
  for (const tovaro::ProcessEntry& entry : tovaro::readProcessTable()) {
    std::string environment = readProc(entry.pid, "environ");
    if (!entry.zombie &&
        (environment.starts_with(prefix) || environment.find('\0' + prefix) != std::string::npos))
      ++count;
  }
  return count;
}

pid_t spawn(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  return ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// Durations no other program uses, so the sleeps are found by them; the
// same two commands as the run's program, started by this test outside any
// run; every such sleep is ended at the end.
class EscapingSleeps {
 public:
  EscapingSleeps()
      : setsidDuration_(std::to_string(7000000 + ::getpid() % 1000000)),
        nohupDuration_(std::to_string(8000000 + ::getpid() % 1000000)) {
    outsideSetsid_ = spawn({"setsid", "sleep", setsidDuration_});
    pid_t shell = spawn({"sh", "-c", "nohup sleep " + nohupDuration_ + " >/dev/null 2>&1 &"});
    if (shell > 0) ::waitpid(shell, nullptr, 0);
    // setsid and nohup start sleep after they have started themselves.
    waitUntil([this] { return onlyOutsideLeft(); }, std::chrono::seconds(10));
  }
  ~EscapingSleeps() {
    for (const std::string& duration : {setsidDuration_, nohupDuration_})
      for (pid_t pid : sleepsOf(duration)) ::kill(pid, SIGKILL);
    // Ours to reap: the setsid child, and the orphan if it came to this process.
    if (outsideSetsid_ > 0) ::waitpid(outsideSetsid_, nullptr, 0);
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
  }

  // A program that starts both commands, says so and loops.
  std::string javaProgram() const {
    return "public class Escape { public static void main(String[] a) throws Exception {\n"
           "  new ProcessBuilder(\"setsid\", \"sleep\", \"" +
           setsidDuration_ +
           "\").start();\n"
           "  new ProcessBuilder(\"sh\", \"-c\", \"nohup sleep " +
           nohupDuration_ +
           " &\").start();\n"
           "  System.out.println(\"started\");\n"
           "  while (true) Thread.sleep(50); } }\n";
  }
  // Both of the run's sleeps are up (beside the test's own).
  bool runsAreUp() const {
    return sleepsOf(setsidDuration_).size() == 2 && sleepsOf(nohupDuration_).size() == 2;
  }
  // Only the test's own sleeps are left.
  bool onlyOutsideLeft() const {
    return sleepsOf(setsidDuration_) == std::vector<pid_t>{outsideSetsid_} &&
           sleepsOf(nohupDuration_).size() == 1;
  }

 private:
  std::string setsidDuration_, nohupDuration_;
  pid_t outsideSetsid_ = -1;
};

class RunStopReachTest : public RunWindowTest {
 protected:
  EscapingSleeps sleeps;
};

}  // namespace

TEST_F(RunStopReachTest, StopAndClosingTheWindowEndEveryProcessOfTheRun) {
  const std::string path = root.write("Escape.java", sleeps.javaProgram());
  ASSERT_TRUE(sleeps.onlyOutsideLeft()) << "the test's own sleeps run";
  for (const char* how : {"stop button", "window closed"}) {
    SCOPED_TRACE(how);
    if (!window) window = std::make_unique<Window>();
    ASSERT_TRUE(window->open({path}, 3));
    QPushButton* runButton = (*window)->findChild<QPushButton*>(QStringLiteral("超级按钮EX1"));
    QTest::mouseClick(runButton, Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown().contains("started\n") && sleeps.runsAreUp(); }, kLongWaitMs))
        << shown().toStdString();
    EXPECT_GE(runProcessesOf(::getpid()), 3);  // java (bash exec'd it) and both sleeps

    if (std::string(how) == "stop button") {
      QTest::mouseClick(runButton, Qt::LeftButton);
      EXPECT_FALSE((*window)->pipeline().isRunning());
    } else {
      EXPECT_TRUE((*window)->close());
      window.reset();
    }
    EXPECT_TRUE(waitUntil([&] { return runProcessesOf(::getpid()) == 0; }, std::chrono::seconds(10)));
    EXPECT_TRUE(sleeps.onlyOutsideLeft());
  }
}

// SIGTERM to the real program while its run's program loops (the run is
// started with F5 on a private X display).
TEST(RunStopReachProgram, SigtermToTheProgramEndsEveryProcessOfTheRun) {
  XDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
  TempFolder folder;
  EscapingSleeps sleeps;
  const std::string path = folder.write("Escape.java", sleeps.javaProgram());

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.path()));
  env.insert("TOVARO_STARTUP_PROBE", "1");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(TOVARO_RUN_DIR "/tovaro"),
                {QStringLiteral("--new-instance"), QString::fromStdString(path)});
  ASSERT_TRUE(program.waitForStarted());
  QByteArray probe;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        probe += program.readAllStandardError();
        return probe.contains("first file painted");
      },
      kLongWaitMs))
      << probe.toStdString();

  // F5 to the program's window, focused, as a user types it.
  auto xdotool = [](const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(30000) && tool.exitCode() == 0 ? tool.readAllStandardOutput().trimmed()
                                                               : QByteArray();
  };
  const QString pid = QString::number(program.processId());
  const QByteArray shownWindow =
      xdotool({"search", "--sync", "--onlyvisible", "--pid", pid}).split('\n').value(0);
  ASSERT_FALSE(shownWindow.isEmpty()) << "xdotool found no window";
  xdotool({"windowfocus", "--sync", QString::fromLatin1(shownWindow), "key", "F5"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return sleeps.runsAreUp(); }, kLongWaitMs));
  const pid_t ide = static_cast<pid_t>(program.processId());
  EXPECT_GE(runProcessesOf(ide), 3);

  ::kill(ide, SIGTERM);
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 128 + SIGTERM);
  EXPECT_TRUE(waitUntil([&] { return runProcessesOf(ide) == 0; }, std::chrono::seconds(10)));
  EXPECT_TRUE(sleeps.onlyOutsideLeft());
}
