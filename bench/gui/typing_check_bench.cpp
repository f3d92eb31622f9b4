// Errors as you type through the real main window (offscreen) and the real
// warm compile server: the time from the last typed key to the marks shown
// for a 300-line dialect file (the idle wait included), and the analysis
// itself (one analyse request, from sending to its answer). Prints the
// median and the extremes of each; run by tools/measure_typing_check.sh.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "assist/typing_check.h"
#include "common/core/java_home.h"
#include "common/core/run_directory.h"
#include "common/core/source_file.h"
#include "common/core/texts.h"
#include "runner/analyse_client.h"
#include "runner/core/command_lines.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/compile_server_place.h"
#include "runner/run_pipeline.h"
#include "shell/main_window.h"
#include "translate/translate_source.h"

namespace {

using Clock = std::chrono::steady_clock;

bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

// A 300-line program in the dialect: fifty small methods of six lines.
std::string dialectProgram() {
  std::string text =
      "主类 测量\r\n  函数 公开_静态_无返回值 main (文本型[] 数组)\r\n"
      "    系统.输出.打印换行(方法0(1));\r\n  结束 函数\r\n";
  for (int i = 0; i < 49; ++i) {
    std::string n = std::to_string(i);
    text += "  static int 方法" + n +
            "(int 数) {\r\n    整数型 和 = 0;\r\n    变量循环首 (整数型 i = 0; i < 数; i++) &\r\n"
            "      和 += i * " +
            n + ";\r\n    变量循环尾\r\n    return 和;\r\n  }\r\n";
  }
  text += "  static int 末(int 数) { return 数; }\r\n";
  text += "结束 主类\r\n";
  return text;
}

void report(const char* what, std::vector<double> ms) {
  if (ms.empty()) {
    std::printf("%s: no samples\n", what);
    return;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%s: median %.0f ms, min %.0f ms, max %.0f ms (%zu samples)\n", what, ms[ms.size() / 2],
              ms.front(), ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  tovaro::setRunDirectory(TOVARO_RUN_DIR);
  int rounds = argc > 1 ? std::atoi(argv[1]) : 15;

  std::string folder =
      std::filesystem::temp_directory_path() / ("tovaro-check-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string path = folder + "/测量.tq";
  std::string program = dialectProgram();
  tovaro::writeSourceFile(path, program, tovaro::TextEncoding::Gbk);

  tovaro::MainWindow window;
  window.show();
  if (!window.typingCheck()) {
    std::printf("the compile server is off or missing: nothing to measure\n");
    return 1;
  }
  std::string javac = tovaro::realPath(tovaro::findJavaHome().value_or("") + "/bin/javac");
  std::string fingerprint = tovaro::compileServerFingerprint(javac, tovaro::realPath(TOVARO_RUN_DIR),
                                                             window.pipeline().runEnvironment().overrides());
  std::string socket =
      tovaro::compileServerPaths(tovaro::privateRuntimeFolder().value_or(""), fingerprint).socket;
  if (!waitUntil([&] { return tovaro::isOwnPrivateSocket(socket); }, std::chrono::seconds(120))) {
    std::printf("no compile server came up\n");
    return 1;
  }
  int shown = 0;
  QObject::connect(window.typingCheck(), &tovaro::TypingCheck::marksShown, [&] { ++shown; });
  window.onFileDropped(QString::fromStdString(path));
  waitUntil([&] { return shown > 0; }, std::chrono::seconds(60));

  // Last key to marks shown: type an error at the end of a line, then fix it.
  const tovaro::ScintillaEditor& ed = window.editor();
  std::vector<double> keyToMarks;
  for (int i = 0; i < rounds * 2; ++i) {
    tovaro::sptr line = 5 + 7 * (i % 40);
    ed.gotoPos(ed.lineEndPosition(line));
    ed.grabFocus();
    int before = shown;
    bool typeError = i % 2 == 0;
    // As a key reaches the component from the keyboard.
    QKeyEvent press(QEvent::KeyPress, typeError ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                    typeError ? QStringLiteral("x") : QString());
    QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, press.text());
    QCoreApplication::sendEvent(ed.window(), &press);
    QCoreApplication::sendEvent(ed.window(), &release);
    auto typed = Clock::now();
    if (!waitUntil([&] { return shown > before; }, std::chrono::seconds(30))) continue;
    if (i >= 2) keyToMarks.push_back(std::chrono::duration<double, std::milli>(Clock::now() - typed).count());
  }

  // The analysis alone: the same text as one request, answered.
  tovaro::AnalyseClient client;
  tovaro::AnalyseRequest request =
      tovaro::analyseRequestFor(tovaro::javacArguments(tovaro::TextEncoding::Gbk), folder + "/", "");
  request.fingerprint = fingerprint;
  request.fileName = "测量.java";
  request.text = tovaro::translateSource(program, "测量");
  std::vector<double> analysis;
  for (int i = 0; i < rounds; ++i) {
    bool done = false;
    auto sent = Clock::now();
    client.send(socket, request, [&](std::vector<tovaro::CheckMark>) { done = true; });
    if (waitUntil([&] { return done; }, std::chrono::seconds(30)))
      analysis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
  }
  // The window's own CPU per typed key, checks on and off: the check runs in
  // the server, so the window should pay about the same either way.
  auto cpuMs = [] {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  };
  double perKey[2] = {0, 0};
  for (int on = 1; on >= 0; --on) {
    ::setenv("TOVARO_SETTING_EDITING_CHECKASYOUTYPE", on ? "true" : "false", 1);
    double before = cpuMs();
    int keys = rounds * 2;
    for (int i = 0; i < keys; ++i) {
      ed.gotoPos(ed.lineEndPosition(5 + 7 * (i % 40)));
      QKeyEvent press(QEvent::KeyPress, i % 2 == 0 ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                      i % 2 == 0 ? QStringLiteral("x") : QString());
      QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, press.text());
      QCoreApplication::sendEvent(ed.window(), &press);
      QCoreApplication::sendEvent(ed.window(), &release);
      // Long enough for each key's check to be made and answered.
      // (An event loop that sleeps, not one that polls: its CPU is measured.)
      QEventLoop pause;
      QTimer::singleShot(600, &pause, &QEventLoop::quit);
      pause.exec();
    }
    perKey[on] = (cpuMs() - before) / keys;
  }
  ::unsetenv("TOVARO_SETTING_EDITING_CHECKASYOUTYPE");

  report("last key to marks shown (300-line .tq, idle wait included)", keyToMarks);
  report("analysis of the same text (one analyse request)", analysis);
  std::printf("window CPU per typed key: %.1f ms with checks, %.1f ms without\n", perKey[1], perKey[0]);
  std::filesystem::remove_all(folder);
  if (pid_t server = window.compileServer()->serverPid(); server > 0) ::kill(server, SIGTERM);
  return 0;
}
