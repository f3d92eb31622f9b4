// The run pipeline with the real shell, the real JDK, the real translator and
// the real output pane, behind a small stand-in for the main window.
#include "runner/run_pipeline.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/core/run_directory.h"
#include "common/core/texts.h"
#include "event_wait.h"
#include "runner/core/command_lines.h"
#include "runner/core/compiler_messages.h"
#include "runner/core/javafx_modules.h"
#include "runner/output_pane.h"
#include "runner/run_host.h"
#include "scoped_setting.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace tovaro;
using testing_support::groupEnds;
using testing_support::groupIsGone;
using testing_support::ScopedSetting;
using testing_support::waitUntil;

namespace {

// The main window as the pipeline sees it.
class TestHost : public RunHost {
 public:
  std::string path, title, kind = kKindChineseSource;
  TextEncoding encoding = TextEncoding::Gbk;
  bool modified = false;
  bool saveSucceeds = true;
  int saves = 0;
  bool readOnly = false;
  bool running = false;
  int64_t errorCount = -1;
  std::vector<int> markedLines;
  OutputPane pane;

  std::string currentTabPath() const override { return path; }
  std::string currentTabTitle() const override { return title; }
  TextEncoding currentTabEncoding() const override { return encoding; }
  bool currentTabModified() const override { return modified; }
  bool saveCurrentTab() override {
    ++saves;
    if (saveSucceeds) modified = false;
    return saveSucceeds;
  }
  std::string projectKind() const override { return kind; }
  void setEditorReadOnly(bool on) override { readOnly = on; }
  OutputPane& outputPane() override { return pane; }
  void showErrorCount(int64_t count) override { errorCount = count; }
  void showRunning(bool on) override { running = on; }
  void gotoAndMarkLine(int line) override { markedLines.push_back(line); }
};

// A dialect source of the new-project template's shape; `body` are the lines
// of the function (line 4 onwards).
std::string chineseSource(const std::string& className, const std::vector<std::string>& body) {
  std::string text = "主类 " + className + "\r\n\t\r\n\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n";
  for (const auto& line : body) text += "\t\t" + line + "\r\n";
  return text + "\t结束 函数\t\r\n\t\r\n结束 主类\t";
}

void writeGbk(const fs::path& file, const std::string& utf8) {
  std::ofstream(file, std::ios::binary) << utf8ToGbk(utf8);
}

class RunPipelineTest : public ::testing::Test {
 protected:
  void TearDown() override { pipeline_.runner().stop(); }

  void openTab(const fs::path& file, const std::string& kind) {
    host_.path = file.string();
    host_.title = file.filename().string();
    host_.kind = kind;
  }
  std::string shown() {
    host_.pane.flushOutput();
    return host_.pane.toPlainText().toStdString();
  }
  bool waitForShown(const std::string& text) {
    return waitUntil([&] { return shown().find(text) != std::string::npos; });
  }
  // The last complete line shown, read cheaply however long the pane is.
  std::string lastLine() {
    host_.pane.flushOutput();
    const QTextDocument* document = host_.pane.document();
    return document->findBlockByNumber(document->blockCount() - 2).text().toStdString();
  }
  // Runs to the end of the program (the shell was replaced by it).
  bool runToEnd() {
    pipeline_.onRunButtonClicked();
    QSignalSpy sent(&pipeline_, &RunPipeline::commandsSent);
    return waitUntil([&] { return sent.count() == 1 && pipeline_.runner().shellHasExited(); });
  }
  // Waits until the build step a click made has had its turn.
  bool waitPastBuildStep() { return testing_support::waitPastDeferredCalls(RunPipeline::kBuildDelayMs); }
  // Has the shell echo a mark and waits for it (bash -v shows the line, then
  // its output): the shell runs its input in order, so by then it has run
  // every line sent before.
  bool shellAnswersMark() {
    return pipeline_.runner().sendCommand("echo shell-mark") && waitForShown(kMarkAnswer);
  }
  static constexpr const char* kMarkAnswer = "echo shell-mark\nshell-mark\n";

  void type(const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&host_.pane, &commit);
    QTest::keyClick(&host_.pane, Qt::Key_Return);
  }

  testing_support::TempRunDirectory runDirectory_;
  fs::path root_ = runDirectory_.path();
  TestHost host_;
  RunPipeline pipeline_{host_};
};

}  // namespace

TEST_F(RunPipelineTest, ChineseSourceRunsAndStopCleansUp) {
  fs::path source = root_ / "项目 一" / "Hello.tq";
  fs::create_directories(source.parent_path());
  writeGbk(source, chineseSource("Hello", {"系统.输出.打印换行(\"你好，世界\");"}));
  openTab(source, kKindChineseSource);

  pipeline_.onRunButtonClicked();
  EXPECT_TRUE(pipeline_.isRunning());
  EXPECT_TRUE(host_.readOnly);
  EXPECT_TRUE(host_.running);
  ASSERT_TRUE(waitForShown("你好，世界\n"));
  std::string text = shown();
  // The program's end line may follow.
  EXPECT_TRUE(text.starts_with(std::string(kCompilingText) + "\n" + kChangingFolderText + "\n" +
                               kRunningText + "\n你好，世界\n"))
      << text;
  EXPECT_EQ(pipeline_.currentClassName(), "Hello");
  EXPECT_EQ(host_.errorCount, 0);
  EXPECT_EQ(host_.markedLines.back(), -1);
  EXPECT_TRUE(fs::exists(root_ / "win" / "Hello.java"));
  EXPECT_TRUE(fs::exists(root_ / "win" / "Hello.class"));

  int group = pipeline_.runner().processGroup();
  pipeline_.onRunButtonClicked();
  EXPECT_FALSE(pipeline_.isRunning());
  EXPECT_FALSE(host_.readOnly);
  EXPECT_FALSE(host_.running);
  EXPECT_EQ(shown(), "");
  EXPECT_FALSE(fs::exists(root_ / "win" / "Hello.java"));
  EXPECT_FALSE(fs::exists(root_ / "win" / "Hello.class"));
  EXPECT_TRUE(groupEnds(group));
}

TEST_F(RunPipelineTest, CompileErrorsAreCountedAndTheFirstLineMarked) {
  fs::path source = root_ / "Bad.tq";
  writeGbk(source, chineseSource("Bad", {"整数型 数 = \"文本\";", "系统.输出.打印换行(数);", "未知方法();"}));
  openTab(source, kKindChineseSource);
  ASSERT_TRUE(runToEnd());
  ASSERT_TRUE(waitForShown("2 个错误"));
  EXPECT_EQ(host_.errorCount, 2);
  EXPECT_EQ(host_.markedLines.back(), 3);  // line 4 of the source
  EXPECT_EQ(host_.pane.compilerScan(), scanCompilerMessages(shown()));
  // Stop empties the pane; the next run counts afresh.
  pipeline_.onRunButtonClicked();
  EXPECT_EQ(host_.pane.compilerScan().errorCount, 0);
}

// Paths and class names are names: with the kind for plain Java files, a
// folder full of shell characters and a Chinese class name compile and run,
// and a typed line that would be a command is never run as one.
TEST_F(RunPipelineTest, ShellCharactersInNamesAndInputAreNeverCommands) {
  fs::path folder = root_ / "a b'c\";d&e $(touch PWNED1) `touch PWNED2` $HOME";
  fs::create_directories(folder);
  fs::path file = folder / "你好.java";
  writeGbk(file,
           "public class 你好 { public static void main(String[] 参数) throws Exception {\n"
           "  System.out.println(\"问候：\" + new java.io.BufferedReader(new "
           "java.io.InputStreamReader(System.in)).readLine()); } }\n");
  std::ofstream(folder / "你好.class") << "stale";
  openTab(file, kKindPlainJava);
  pipeline_.onRunButtonClicked();
  QSignalSpy sent(&pipeline_, &RunPipeline::commandsSent);
  ASSERT_TRUE(waitUntil([&] { return sent.count() == 1; }));
  type(QStringLiteral("touch PWNED3; echo 中文"));
  ASSERT_TRUE(waitForShown("问候：touch PWNED3; echo 中文\n"));
  ASSERT_TRUE(waitUntil([&] { return pipeline_.runner().shellHasExited(); }));
  // After the program, a line goes nowhere; the run's end line shows that
  // all of its output is in.
  type(QStringLiteral("touch PWNED4"));
  ASSERT_TRUE(waitForShown("—— 程序已结束"));
  for (const auto& entry : fs::recursive_directory_iterator(root_))
    EXPECT_EQ(entry.path().filename().string().rfind("PWNED", 0), std::string::npos) << entry.path();
  EXPECT_EQ(host_.errorCount, 0);
}

TEST_F(RunPipelineTest, AProgramReadsTwoTypedLines) {
  fs::path file = root_ / "Ask.java";
  writeGbk(file,
           "import java.util.Scanner;\npublic class Ask { public static void main(String[] a) {\n"
           "  Scanner in = new Scanner(System.in);\n  System.out.println(\"名字?\");\n"
           "  String first = in.nextLine();\n  String second = in.nextLine();\n"
           "  System.out.println(\"第一行=\" + first + \" 第二行=\" + second); } }\n");
  openTab(file, kKindPlainJava);
  pipeline_.onRunButtonClicked();
  ASSERT_TRUE(waitForShown("名字?\n"));
  type(QStringLiteral("张三"));
  type(QStringLiteral("li si"));
  ASSERT_TRUE(waitForShown("第一行=张三 第二行=li si\n"));
}

TEST_F(RunPipelineTest, StopEndsAnEndlessProgramAtOnce) {
  // A UTF-8 source: translated into a UTF-8 Java file and compiled as one.
  fs::path source = root_ / "Loop.tq";
  std::ofstream(source, std::ios::binary)
      << chineseSource("Loop", {"系统.输出.打印换行(\"开始\");", "判断循环首 (true) &", "判断循环尾"});
  openTab(source, kKindChineseSource);
  pipeline_.onRunButtonClicked();
  ASSERT_TRUE(waitForShown("开始\n"));
  int group = pipeline_.runner().processGroup();
  EXPECT_FALSE(groupIsGone(group));
  pipeline_.onRunButtonClicked();
  EXPECT_TRUE(groupEnds(group));
}

// A program printing as fast as it can: the pane keeps its last lines, while
// the count and the first line are those of all the output.
TEST_F(RunPipelineTest, ManyLinesKeepTheScanOfAllOutput) {
  const int lines = 50000;
  fs::path file = root_ / "Many.java";
  writeGbk(file,
           "public class Many { public static void main(String[] a) {\n"
           "  for (int i = 0; i < " +
               std::to_string(lines) +
               "; i++)\n"
               "    System.out.println(i % 1000 == 0 ? \"X.java:\" + (i + 7) + \": 错误: 第\" + i + \"行\" : "
               "\"第\" + i + \"行 输出\"); } }\n");
  openTab(file, kKindPlainJava);
  ASSERT_TRUE(runToEnd());
  std::string last = "第" + std::to_string(lines - 1) + "行 输出";
  // The program's last line, then the line saying that it ended.
  ASSERT_TRUE(waitUntil([&] { return lastLine().rfind("—— 程序已结束，退出代码 0，", 0) == 0; }));
  const QTextDocument* document = host_.pane.document();
  EXPECT_EQ(document->findBlockByNumber(document->blockCount() - 3).text().toStdString(), last);
  EXPECT_EQ(host_.errorCount, lines / 1000);
  // Characters split between chunks arrived whole.
  EXPECT_EQ(shown().find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_EQ(host_.markedLines.back(), 6);
  EXPECT_LE(host_.pane.blockCount(), OutputPane::kMaxLines);
}

TEST_F(RunPipelineTest, NoticesAndKindsThatBuildNothing) {
  fs::path file = root_ / "A.java";
  writeGbk(file, "public class A {}\n");
  openTab(file, "其他程序");
  host_.modified = true;
  ScopedSetting runsUnsaved(tovaro::setting_keys::kRunSavesFirst, false);
  pipeline_.onRunButtonClicked();
  ASSERT_TRUE(waitPastBuildStep());
  ASSERT_TRUE(shellAnswersMark());
  // Only the notice: nothing was sent, so the shell said nothing before the mark.
  EXPECT_EQ(shown(), std::string(kUnsavedNotice) + "\n" + kMarkAnswer);
  EXPECT_EQ(host_.pane.compilerScan(), (CompilerScan{0, -1}));
  // A line typed now would be a command for the idle shell: it is not sent.
  type(QStringLiteral("touch PWNED"));
  ASSERT_TRUE(shellAnswersMark());
  EXPECT_FALSE(fs::exists(root_ / "PWNED"));
  pipeline_.onRunButtonClicked();

  // Without a JDK the pane says so in one line, and nothing is sent.
  host_.modified = false;
  host_.kind = kKindPlainJava;
  JavaEnvironment none = planJavaEnvironment(std::nullopt, true);
  pipeline_.setJavaEnvironment(none);
  pipeline_.onRunButtonClicked();
  ASSERT_TRUE(waitPastBuildStep());
  ASSERT_TRUE(shellAnswersMark());
  EXPECT_EQ(shown(), none.problem + "\n" + kMarkAnswer);
  pipeline_.onRunButtonClicked();
}

// A window program in the dialect is translated first and built against
// JavaFX (javafx.base needs no display); without JavaFX the pane says so in
// one line and nothing is built.
TEST_F(RunPipelineTest, WindowProgramKind) {
  fs::path source = root_ / "Fx.tq";
  writeGbk(source, chineseSource("Fx", {"javafx.beans.property.SimpleStringProperty 文字 = 新 "
                                        "javafx.beans.property.SimpleStringProperty(\"属性值\");",
                                        "系统.输出.打印换行(文字.get());"}));
  openTab(source, kKindWindowProgram);
  ASSERT_TRUE(findJavaFxModules(root_.string())) << "JavaFX is missing: run scripts/setup.sh";
  ASSERT_TRUE(runToEnd());
  ASSERT_TRUE(waitForShown("属性值\n")) << shown();
  // The program's end line may follow.
  EXPECT_TRUE(shown().starts_with(std::string(kCompilingText) + "\n" + kChangingFolderText + "\n" +
                                  kRunningText + "\n属性值\n"))
      << shown();
  EXPECT_EQ(pipeline_.currentClassName(), "Fx");
  pipeline_.onRunButtonClicked();
  EXPECT_FALSE(fs::exists(root_ / "win" / "Fx.class"));

  pipeline_.setJavaFxFolder(findJavaFxModules(root_.string(), (root_ / "no such folder").string()));
  fs::path java = root_ / "W.java";
  writeGbk(java, "public class W { public static void main(String[] a) { System.out.println(1); } }\n");
  openTab(java, kKindWindowProgram);
  pipeline_.onRunButtonClicked();
  ASSERT_TRUE(waitForShown(kNoJavaFxNotice));
  ASSERT_TRUE(shellAnswersMark());
  EXPECT_EQ(shown(), std::string(kNoJavaFxNotice) + "\n" + kMarkAnswer);
  EXPECT_FALSE(fs::exists(root_ / "W.class"));
  pipeline_.onRunButtonClicked();
}

TEST_F(RunPipelineTest, StopBeforeTheBuildStepLeavesNoBuildFiles) {
  fs::path source = root_ / "Quick.tq";
  writeGbk(source, chineseSource("Quick", {}));
  openTab(source, kKindChineseSource);
  pipeline_.onRunButtonClicked();
  pipeline_.onRunButtonClicked();
  ASSERT_TRUE(waitPastBuildStep());
  EXPECT_FALSE(fs::exists(root_ / "win" / "Quick.java"));
  EXPECT_EQ(shown(), "");
}
