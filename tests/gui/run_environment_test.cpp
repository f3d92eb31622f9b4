// Building the main window leaves the IDE's own environment exactly as it
// was; the run's programs still get the JDK, a UTF-8 locale and the IDE's pid
// (for tqc), because they are handed to the shell that starts them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QPushButton>
#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

#include "common/core/java_home.h"
#include "gui_test_support.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/compile_server_place.h"

using namespace testing_support;

namespace {

constexpr int kLongWaitMs = 60000;  // compiling under the sanitizers on a busy machine

const char* const kWatched[] = {"PATH", "JAVA_HOME", "LC_ALL", "LANG", "TOVARO_IDE_PID"};

std::map<std::string, std::optional<std::string>> snapshot() {
  std::map<std::string, std::optional<std::string>> values;
  for (const char* name : kWatched) {
    const char* value = std::getenv(name);
    values[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  return values;
}

TEST(RunEnvironment, WindowLeavesTheIdesEnvironmentAndTheRunGetsItsOwn) {
  TempFolder root, runtime;
  BuildRunDirectory runDirectory;
  ::chmod(runtime.path().c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  ::unsetenv(tovaro::kCompileServerSwitch);  // with the server, the shell gets the IDE's pid
  // A locale that is not UTF-8 and no JAVA_HOME: the runs' environment must
  // differ from the IDE's in each watched variable.
  ::setenv("LC_ALL", "POSIX", 1);
  ::unsetenv("LANG");
  ::unsetenv("JAVA_HOME");
  ::unsetenv("TOVARO_IDE_PID");
  std::string path = std::getenv("PATH");
  auto before = snapshot();
  std::optional<std::string> javaHome = tovaro::findJavaHome();
  ASSERT_TRUE(javaHome);

  auto window = std::make_unique<Window>();
  EXPECT_EQ(snapshot(), before);

  tovaro::setRunDirectory(root.path());
  std::string program =
      root.write("Env.java",
                 "public class Env { public static void main(String[] a) {\n"
                 "  for (String n : new String[] {\"JAVA_HOME\", \"LC_ALL\", \"TOVARO_IDE_PID\"})\n"
                 "    System.out.println(n + \"=\" + System.getenv(n));\n"
                 "  System.out.println(\"PATH=\" + System.getenv(\"PATH\") + \"|\"); } }\n");
  ASSERT_TRUE(window->open({program}, 3));
  QPushButton* runButton = (*window)->findChild<QPushButton*>(QStringLiteral("超级按钮EX1"));
  QTest::mouseClick(runButton, Qt::LeftButton);
  auto shown = [&] {
    (*window)->outputPane()->flushOutput();
    return window->output().toStdString();
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown().find("PATH=") != std::string::npos; }, kLongWaitMs))
      << shown();
  std::string output = shown();
  for (const std::string& line :
       {"JAVA_HOME=" + *javaHome + "\n", std::string("LC_ALL=C.UTF-8\n"),
        "TOVARO_IDE_PID=" + std::to_string(::getpid()) + "\n", "PATH=" + *javaHome + "/bin:"})
    EXPECT_NE(output.find(line), std::string::npos) << line << " in\n" << output;
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(std::getenv("PATH"), path);

  QTest::mouseClick(runButton, Qt::LeftButton);
  if (auto* server = (*window)->compileServer()) {
    pid_t pid = server->serverPid();
    if (pid > 0) ::kill(pid, SIGKILL);
  }
  window.reset();
  ::setenv(tovaro::kCompileServerSwitch, "off", 1);
}

}  // namespace
