// One window per user: the real program, started a second time, hands its
// file to the window of this test (set up the way main() sets up its own)
// and ends; a stale socket does not block start-up; --new-instance opts out.
#include "shell/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <cstring>

#include "gui_test_support.h"

using namespace testing_support;

namespace {

// A socket file that no one listens on, as a crashed instance leaves it.
void leaveStaleSocket(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  ASSERT_TRUE(fs::exists(path));
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  SingleInstanceTest() {
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    useBuildRunDirectory();
  }
  ~SingleInstanceTest() override { ::unsetenv("XDG_RUNTIME_DIR"); }

  // The program started a second time with `arguments` in the files'
  // folder; its exit code (-1 when it did not end). Only `quitOnceShown`
  // lets a window of its own end by itself.
  int startProgram(const QStringList& arguments, bool quitOnceShown = false) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (quitOnceShown) env.insert("TOVARO_STARTUP_PROBE", "quit");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QString::fromStdString(files.path()));
    program.start(QStringLiteral(TOVARO_RUN_DIR "/tovaro"), arguments);
    // The event loop runs meanwhile, so this window can answer.
    if (!QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000)) {
      program.kill();
      program.waitForFinished();
      return -1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  }

  TempFolder runtime;  // 0700, as a runtime folder is
  TempFolder files;
};

}  // namespace

TEST_F(SingleInstanceTest, ASecondStartHandsItsFileToTheRunningWindow) {
  std::string socket = tovaro::instanceSocketPath().toStdString();
  EXPECT_EQ(socket, runtime.file("tovaro.socket"));
  leaveStaleSocket(socket);

  Window w;
  tovaro::SingleInstance instance(tovaro::instanceSocketPath());
  ASSERT_TRUE(instance.listen());  // the stale socket did not block it
  QObject::connect(&instance, &tovaro::SingleInstance::filesReceived, &*w,
                   [&](const QStringList& handed) { tovaro::openHandedOverFiles(*w, handed); });

  // A relative path is made absolute by the second start, which ends
  // without a window of its own.
  std::string first = files.write("第一.tq", "主类 A");
  EXPECT_EQ(startProgram({QStringLiteral("第一.tq")}), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.strip()->count() == 3; }, 5000));
  EXPECT_EQ(w.tabs().path(2), first);

  // Opting out starts a window of its own; this one gets nothing.
  std::string second = files.write("second.java", "class B {}");
  EXPECT_EQ(startProgram({QStringLiteral("--new-instance"), QString::fromStdString(second)}, true), 0);
  w.settle();
  EXPECT_EQ(w.strip()->count(), 3);

  // Without a running instance there is no one to hand over to.
  tovaro::SingleInstance nobody(QString::fromStdString(runtime.file("other.socket")));
  EXPECT_FALSE(nobody.handOver({QString::fromStdString(second)}, 500));
}
