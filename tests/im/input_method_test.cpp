// Chinese typed through a real input method (IBus with libpinyin, or fcitx5
// with pinyin) into the real main window on a private X display: what the
// input method commits reaches the document and the file, and the text it is
// still composing never drives the completion list.
//
// Run as `input_method_test ibus` or `input_method_test fcitx5`. Before its
// QApplication the program starts its own Xvfb, a session bus and the input
// method with a private home, then runs the window on the xcb platform with
// QT_IM_MODULE naming the input method, and types with xdotool. The tests
// are skipped only when the input method itself cannot start here.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QTreeWidget>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/core/texts.h"
#include "editor/input_composition.h"
#include "gui/gui_test_support.h"
#include "runner/core/shell_process.h"
#include "support/poll_until.h"
#include "support/temp_folder.h"
#include "support/x_display.h"

using namespace testing_support;

namespace {

struct Session {
  std::string method;      // "ibus" or "fcitx5"
  std::string skipReason;  // why the input method could not start; "" when it runs
};
Session session;

// Runs a program to its end with its output captured; nullopt when it could
// not run or did not exit with 0.
std::optional<std::string> run(const std::vector<std::string>& argv) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return out;
}

// Starts a daemon in a process group of its own, its output discarded.
pid_t startDaemon(const std::vector<std::string>& argv) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    FILE* devNull = std::freopen("/dev/null", "w", stdout);
    (void)devNull;
    ::dup2(1, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  if (pid > 0) ::setpgid(pid, pid);
  return pid;
}

// Polls `ready` for up to 20 seconds.
bool pollFor(const std::function<bool()>& ready) {
  return testing_support::pollUntil(ready, std::chrono::seconds(20));
}

// The value of `name` in dbus-launch's shell output (NAME='value'; or NAME=value;).
std::string shellValue(const std::string& output, const std::string& name) {
  size_t at = output.find(name + "=");
  if (at == std::string::npos) return std::string();
  size_t start = at + name.size() + 1;
  size_t end = output.find(';', start);
  std::string value = output.substr(start, end - start);
  if (value.size() >= 2 && value.front() == '\'') value = value.substr(1, value.size() - 2);
  return value;
}

// The private profile of fcitx5: pinyin is the group's default input method.
void writeFcitxProfile(const TempFolder& home) {
  home.write("config/fcitx5/profile",
             "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=pinyin\n\n"
             "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
             "[Groups/0/Items/1]\nName=pinyin\nLayout=\n\n"
             "[GroupOrder]\n0=Default\n");
}

// Starts the input method; "" when it runs, else why not.
std::string startInputMethod(const TempFolder& home, pid_t& daemon) {
  if (session.method == "ibus") {
    std::string config = "/usr/libexec/ibus-memconf";  // settings in memory, never the user's
    if (::access(config.c_str(), X_OK) != 0) config = "default";
    daemon =
        startDaemon({"ibus-daemon", "--panel=disable", "--emoji-extension=disable", "--config=" + config});
    if (daemon < 0) return "ibus-daemon could not be started";
    bool ready = pollFor([] {
      run({"ibus", "engine", "libpinyin"});
      std::optional<std::string> engine = run({"ibus", "engine"});
      return engine && engine->starts_with("libpinyin");
    });
    return ready ? "" : "IBus with the libpinyin engine did not start (ibus, ibus-libpinyin)";
  }
  if (session.method == "fcitx5") {
    writeFcitxProfile(home);
    daemon = startDaemon({"fcitx5"});
    if (daemon < 0) return "fcitx5 could not be started";
    bool ready = pollFor([] { return run({"fcitx5-remote"}).has_value(); });
    return ready ? "" : "fcitx5 did not start (fcitx5, fcitx5-chinese-addons)";
  }
  return "unknown input method '" + session.method + "' (ibus or fcitx5)";
}

// Ends the process groups and reaps what is left of them: as a subreaper
// this process inherits what the daemons started (and the bus itself).
void endGroups(const std::vector<pid_t>& groups) {
  for (pid_t group : groups) {
    if (group <= 0) continue;
    // Gone when none of the group is our child any more.
    auto gone = [group] { return ::waitpid(-group, nullptr, WNOHANG) < 0; };
    ::kill(-group, SIGTERM);
    if (testing_support::pollUntil(gone, std::chrono::seconds(5))) continue;
    ::kill(-group, SIGKILL);
    testing_support::pollUntil(gone, std::chrono::seconds(5));
  }
}

class InputMethodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!session.skipReason.empty()) GTEST_SKIP() << session.skipReason;
    window = std::make_unique<Window>();
    std::string gbk = tovaro::utf8ToGbk("主类 甲\r\n\t\r\n结束 主类");
    path = folder.write("t.tq", gbk);
    ASSERT_TRUE(window->open({path}, 3));
    // No window manager gives the window the keyboard: xdotool does.
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", QString::number((**window).winId())}));
    window->component()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusObject() == window->component(); },
                          std::chrono::seconds(10)));
    if (session.method == "fcitx5") {
      // fcitx5 starts with the keyboard layout; -o turns pinyin on once the
      // window's input context has reached it (state 2: active).
      ASSERT_TRUE(waitUntil(
          [&] {
            fcitxRemote({"-o"});
            return fcitxRemote({}) == "2";
          },
          std::chrono::seconds(15)));
    }
  }

  // Runs xdotool while the event loop goes on (the input method answers
  // through it); true when xdotool succeeded.
  bool xdotool(const QStringList& arguments) {
    QProcess process;
    process.start("xdotool", arguments);
    if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }, std::chrono::seconds(30)))
      return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }
  // fcitx5-remote's answer (trimmed), the event loop running meanwhile.
  QByteArray fcitxRemote(const QStringList& arguments) {
    QProcess process;
    process.start("fcitx5-remote", arguments);
    waitUntil([&] { return process.state() == QProcess::NotRunning; }, std::chrono::seconds(10));
    return process.readAllStandardOutput().trimmed();
  }
  bool typeKeys(const char* text) { return xdotool({"type", "--delay", "80", text}); }
  bool key(const char* name) { return xdotool({"key", name}); }

  const tovaro::ScintillaEditor& ed() { return window->editor(); }
  std::string text() { return window->text(); }
  std::string line(tovaro::sptr n) {
    std::string t = ed().lineText(n);
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    return t;
  }
  bool composing() { return tovaro::InputComposition::composingIn(window->component()); }
  QTreeWidget* list() { return (**window).controls().systemCompletionList; }
  // Waits for what the input method does next; the list's state is checked
  // once the editor shows it.
  bool waitFor(const std::function<bool()>& done) { return waitUntil(done, std::chrono::seconds(15)); }

  TempFolder folder;
  std::string path;
  BuildRunDirectory runDirectory;
  std::unique_ptr<Window> window;
};

TEST_F(InputMethodTest, CommittedChineseReachesTheDocumentAndIsSavedAsGbk) {
  ed().gotoPos(ed().lineEndPosition(1));
  ASSERT_TRUE(typeKeys("nihao"));
  ASSERT_TRUE(waitFor([&] { return composing() && line(1) != "\t"; })) << line(1);
  EXPECT_FALSE(list()->isVisible()) << "composing " << line(1);
  ASSERT_TRUE(key("space"));
  ASSERT_TRUE(waitFor([&] { return !composing() && line(1) == "\t你好"; })) << line(1);
  // The input method's Chinese comma (，), committed in code, becomes ','.
  ASSERT_TRUE(typeKeys(","));
  EXPECT_TRUE(waitFor([&] { return line(1) == "\t你好,"; })) << line(1);

  QTest::keyClick(window->component(), Qt::Key_S, Qt::ControlModifier);
  std::string saved =
      tovaro::utf8ToGbk("主类 甲\r\n\t") + "\xC4\xE3\xBA\xC3," + tovaro::utf8ToGbk("\r\n结束 主类");
  EXPECT_TRUE(waitFor([&] { return readBytes(path) == saved; })) << readBytes(path);
}

TEST_F(InputMethodTest, ComposedTextNeverOpensTheListAndACancelledOneLeavesOnlyALineBreak) {
  ed().gotoPos(ed().length());  // the end of 结束 主类
  const std::string before = text();
  for (const char* pinyin : {"shu", "zhu"}) {
    ASSERT_TRUE(typeKeys(pinyin));
    ASSERT_TRUE(waitFor([&] { return composing() && text() != before; })) << pinyin;
    EXPECT_FALSE(list()->isVisible()) << pinyin << ": " << line(2);
    ASSERT_TRUE(key("Escape"));
    ASSERT_TRUE(waitFor([&] { return !composing() && text() == before; })) << pinyin << ": " << line(2);
    EXPECT_FALSE(list()->isVisible()) << pinyin;
  }
  ASSERT_TRUE(key("Down"));
  ASSERT_TRUE(key("Return"));
  EXPECT_TRUE(waitFor([&] { return text() == before + "\r\n"; })) << text();
  window->settle();
  EXPECT_EQ(text(), before + "\r\n");
  EXPECT_FALSE(list()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), window->component());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  session.method = argc > 1 ? argv[1] : "ibus";
  tovaro::prepareProcessForRuns();

  // Nothing of the user's: home, settings, data and the input method's own files.
  TempFolder home;
  ::setenv("HOME", home.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", home.file("cache").c_str(), 1);
  ::mkdir(home.file("run").c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", home.file("run").c_str(), 1);
  for (const char* name : {"XMODIFIERS", "GTK_IM_MODULE", "IBUS_ADDRESS", "WAYLAND_DISPLAY"})
    ::unsetenv(name);

  int result = 0;
  {
    XDisplay display;
    pid_t bus = -1;
    pid_t daemon = -1;
    if (display.name().empty()) {
      session.skipReason = "Xvfb could not start";
    } else if (std::optional<std::string> launched = run({"dbus-launch", "--sh-syntax"}); !launched) {
      session.skipReason = "no session bus: dbus-launch (dbus-x11) did not run";
    } else {
      ::setenv("DBUS_SESSION_BUS_ADDRESS", shellValue(*launched, "DBUS_SESSION_BUS_ADDRESS").c_str(), 1);
      bus = std::atoi(shellValue(*launched, "DBUS_SESSION_BUS_PID").c_str());
      session.skipReason = startInputMethod(home, daemon);
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("QT_IM_MODULE", session.method == "fcitx5" ? "fcitx" : session.method.c_str(), 1);

    {
      QApplication app(argc, argv);
      result = RUN_ALL_TESTS();
    }
    endGroups({daemon, bus});  // the bus's group holds what it started (ibus-portal)
  }
  // dbus-launch leaves a helper that ends with the display; reap it.
  testing_support::pollUntil([] { return ::waitpid(-1, nullptr, WNOHANG) < 0; }, std::chrono::seconds(3));
  return result;
}
