// The warm compiler in the real main window: started after the window is
// shown, used by a run through tqc with the same pane text, count and marker
// as javac, and left out entirely when the setting turns it off.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <csignal>
#include <filesystem>
#include <memory>

#include "common/core/java_home.h"
#include "common/core/texts.h"
#include "editor/marker_numbers.h"
#include "event_wait.h"
#include "gui_test_support.h"
#include "project/build_options_bar.h"
#include "project/core/project_template.h"
#include "runner/core/command_lines.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/compile_server_place.h"
#include "runner/core/compile_server_protocol.h"
#include "runner/debug_pane.h"
#include "runner/debug_session.h"
#include "runner/run_pipeline.h"
#include "shell/debug_controller.h"
#include "support/compile_server_probe.h"

using namespace testing_support;
using Sci = QsciScintillaBase;

namespace {

constexpr int kLongWaitMs = 120000;  // a JVM warming up under the sanitizers on a busy machine

class CompileServerWindowTest : public ::testing::Test {
 protected:
  CompileServerWindowTest() {
    ::chmod(runtime.path().c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    ::unsetenv(tovaro::kCompileServerSwitch);  // the tests' default is off
  }
  ~CompileServerWindowTest() override {
    if (window && (*window)->compileServer()) {
      pid_t server = (*window)->compileServer()->serverPid();
      if (server > 0) ::kill(server, SIGKILL);
    }
  }

  static std::string javacPath() {
    return tovaro::realPath(tovaro::findJavaHome().value_or("") + "/bin/javac");
  }
  std::string socketPath() {
    std::string javac = javacPath();
    std::string fingerprint = tovaro::compileServerFingerprint(javac, tovaro::realPath(TOVARO_RUN_DIR));
    return tovaro::compileServerPaths(tovaro::privateRuntimeFolder().value_or(""), fingerprint).socket;
  }

  // What javac prints for the file, run directly.
  static QString javacOutput(const std::string& file) {
    QProcess javac;
    javac.setProcessChannelMode(QProcess::MergedChannels);
    javac.start(QString::fromStdString(tovaro::findJavaHome().value_or("") + "/bin/javac"),
                {"-encoding", "GB18030", "-J-Duser.language=zh", "-J-Duser.country=CN",
                 QString::fromStdString(file)});
    javac.waitForFinished(kLongWaitMs);
    return QString::fromUtf8(javac.readAll());
  }

  void runPlainJava(const std::string& file) {
    ASSERT_TRUE(window->open({file}, 3));
    QComboBox* kind = (*window)->buildOptions().kindBox();
    kind->setCurrentIndex(kind->findText(QString::fromUtf8(tovaro::kKindPlainJava)));
    QTest::mouseClick((*window)->controls().runButton, Qt::LeftButton);
  }
  QString shown() {
    (*window)->outputPane()->flushOutput();
    return window->output();
  }

  TempFolder runtime, work;
  BuildRunDirectory runDirectory;  // holds tqc and the server's classes
  std::unique_ptr<Window> window;
};

TEST_F(CompileServerWindowTest, WarmsAfterShowAndServesTheRun) {
  window = std::make_unique<Window>();
  ASSERT_NE((*window)->compileServer(), nullptr);
  std::string socket = socketPath();
  // No run has been asked for: the window started it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return tovaro::isOwnPrivateSocket(socket); }, kLongWaitMs));
  EXPECT_GT((*window)->compileServer()->serverPid(), 0);

  // From here a compile the server does not serve fails instead of falling back.
  ::setenv(tovaro::kCompileServerSwitch, "only", 1);
  std::string file = work.write("Broken.java", tovaro::utf8ToGbk("public class Broken {\n"
                                                                 "  public static void main(String[] a) {\n"
                                                                 "    int 数 = \"三\";\n  }\n}\n"));
  runPlainJava(file);
  QString expected = QString::fromUtf8(tovaro::kCompilingText) + "\n" + javacOutput(file);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return shown().contains(QString::fromUtf8(tovaro::kRunningText)); }, kLongWaitMs))
      << shown().toStdString();
  EXPECT_TRUE(shown().startsWith(expected)) << shown().toStdString() << "\nexpected first:\n"
                                            << expected.toStdString();
  EXPECT_FALSE(shown().contains("tqc")) << "the echo of the compile line is a progress text";
  // The pane may show a delivery before its scan has run.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return (*window)->controls().errorCountButton->text() == QStringLiteral("1"); }, kLongWaitMs));
  const tovaro::ScintillaEditor& editor = window->editor();
  EXPECT_EQ(editor.send(Sci::SCI_LINEFROMPOSITION, editor.send(Sci::SCI_GETCURRENTPOS)), 2);
}

// The warm server hosts debug sessions itself: no helper process starts, the
// program pauses with its Chinese names and runs on to its end, the next
// debug run is served again, and stopping that one ends the program but not
// the server.
TEST_F(CompileServerWindowTest, HostsDebugSessionsWithoutAHelperProcess) {
  window = std::make_unique<Window>();
  std::string socket = socketPath();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tovaro::isOwnPrivateSocket(socket); }, kLongWaitMs));
  pid_t server = (*window)->compileServer()->serverPid();
  ASSERT_TRUE(window->open({work.write("Sum.java",
                                       "public class Sum {\n  public static void main(String[] args) {\n"
                                       "    int 和 = 2;\n    和 = 和 * 3;\n"
                                       "    System.out.println(\"和=\" + 和);\n  }\n}\n")},
                           3));
  QComboBox* kind = (*window)->buildOptions().kindBox();
  kind->setCurrentIndex(kind->findText(QString::fromUtf8(tovaro::kKindPlainJava)));
  tovaro::DebugController& debugger = (*window)->debugger();
  const tovaro::ScintillaEditor& editor = window->editor();
  editor.gotoLine(3);
  QTest::keyClick(window->component(), Qt::Key_F9);
  auto pausedOnLine4 = [&] {
    return editor.send(Sci::SCI_MARKERNEXT, 0, 1 << tovaro::kDebugLineMarker) == 3 &&
           debugger.pane()->isEnabled();
  };
  auto shownValue = [&](const QString& name) {
    QList<QTreeWidgetItem*> items = debugger.pane()->variables()->findItems(name, Qt::MatchExactly);
    return items.isEmpty() ? QString() : items.front()->text(1);
  };

  for (int round = 0; round < 2; ++round) {
    QTest::keyClick(window->component(), Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor(pausedOnLine4, kLongWaitMs)) << shown().toStdString();
    EXPECT_TRUE(debugger.session().active());
    EXPECT_EQ(debugger.session().processId(), 0) << "a helper process serves instead of the server";
    EXPECT_EQ(shownValue(QStringLiteral("和")), QStringLiteral("2"));
    if (round == 0) {
      QTest::keyClick(window->component(), Qt::Key_F10);
      ASSERT_TRUE(QTest::qWaitFor([&] { return shownValue(QStringLiteral("和")) == QStringLiteral("6"); },
                                  kLongWaitMs));
      QTest::keyClick(window->component(), Qt::Key_F8);
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return shown().contains(QStringLiteral("程序已结束")); }, kLongWaitMs))
          << shown().toStdString();
      EXPECT_TRUE(shown().contains(QStringLiteral("和=6\n"))) << shown().toStdString();
      EXPECT_TRUE(QTest::qWaitFor([&] { return debugger.pane()->isHidden(); }, kLongWaitMs));
      QTest::keyClick(window->component(), Qt::Key_F5);  // back to editing
      ASSERT_FALSE((*window)->pipeline().isRunning());
    } else {
      int group = (*window)->pipeline().runner().processGroup();
      QTest::keyClick(window->component(), Qt::Key_F5);  // stop while paused
      EXPECT_FALSE((*window)->pipeline().isRunning());
      EXPECT_TRUE(testing_support::groupEnds(group));
      EXPECT_FALSE(debugger.session().active());
    }
  }
  EXPECT_EQ(::kill(server, 0), 0) << "the server ended with the debugged program";
}

// Stop while the warm server compiles: the class file never appears, not
// even once the server has finished the abandoned compile.
TEST_F(CompileServerWindowTest, StopDuringAWarmCompileLeavesNoClassFile) {
  window = std::make_unique<Window>();
  ASSERT_NE((*window)->compileServer(), nullptr);
  std::string socket = socketPath();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tovaro::isOwnPrivateSocket(socket); }, kLongWaitMs));
  pid_t server = (*window)->compileServer()->serverPid();
  ::setenv(tovaro::kCompileServerSwitch, "only", 1);
  std::string file = work.write("Big.java", bigJavaProgram("Big"));
  runPlainJava(file);
  ASSERT_TRUE(QTest::qWaitFor([&] { return hasTakenARequest(server); }, kLongWaitMs))
      << shown().toStdString();
  QTest::mouseClick((*window)->controls().runButton, Qt::LeftButton);  // stop
  ASSERT_FALSE((*window)->pipeline().isRunning());
  // The server serves one request at a time: this one is answered once the
  // abandoned compile is over.
  namespace protocol = tovaro::compile_server;
  std::string fingerprint = tovaro::compileServerFingerprint(javacPath(), tovaro::realPath(TOVARO_RUN_DIR));
  std::string answer =
      rawRequest(socket, *protocol::encodeRequest(protocol::kKindCompile, fingerprint, {"", "", "-version"}));
  EXPECT_EQ(answer.substr(0, 1), "A");
  EXPECT_FALSE(std::filesystem::exists(work.file("Big.class")));
}

TEST_F(CompileServerWindowTest, SettingOffRunsJavacAsEver) {
  ::setenv(tovaro::kCompileServerSwitch, "off", 1);
  window = std::make_unique<Window>();
  EXPECT_EQ((*window)->compileServer(), nullptr);
  std::string file = work.write("Broken.java", "public class Broken { int x = \"s\"; }\n");
  runPlainJava(file);
  QString expected = QString::fromUtf8(tovaro::kCompilingText) + "\n" + javacOutput(file);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown().contains(QString::fromUtf8(tovaro::kRunningText)); },
                              kLongWaitMs));
  EXPECT_TRUE(shown().startsWith(expected)) << shown().toStdString();
  EXPECT_FALSE(tovaro::isOwnPrivateSocket(socketPath()));
}

}  // namespace
