// Errors as you type, through the real window and the real warm compile
// server: a short while after a change the compiler's errors are marked in
// the document (line, span, margin, message), fixing the text removes them,
// a project's other classes are found, a result for older text never shows,
// nothing is written by a check, and with the server off nothing shows.
#include "assist/typing_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QInputMethodEvent>
#include <filesystem>
#include <memory>
#include <set>

#include "assist/keyword_tip.h"
#include "common/core/java_home.h"
#include "common/core/texts.h"
#include "editor/editor_registry.h"
#include "editor/marker_numbers.h"
#include "gui_test_support.h"
#include "runner/core/compile_server_place.h"
#include "runner/run_pipeline.h"

using namespace testing_support;
using Sci = QsciScintillaBase;
using tovaro::sptr;

namespace {

constexpr auto kLongWait = std::chrono::seconds(120);  // a JVM warming up on a busy machine

// Every file under `folder`, by path relative to it.
std::set<std::string> filesUnder(const std::string& folder) {
  std::set<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    files.insert(fs::relative(entry.path(), folder).string());
  return files;
}

class TypingCheckTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    runtime_ = new TempFolder;
    ::chmod(runtime_->path().c_str(), 0700);
  }
  static void TearDownTestSuite() { delete runtime_; }

  TypingCheckTest() {
    // One server for the whole program: it leaves when this process ends.
    ::setenv("XDG_RUNTIME_DIR", runtime_->path().c_str(), 1);
    ::unsetenv(tovaro::kCompileServerSwitch);  // the tests' default is off
  }
  ~TypingCheckTest() override { ::unsetenv("TOVARO_SETTING_EDITING_CHECKASYOUTYPE"); }

  void makeWindow() {
    window = std::make_unique<Window>();
    ASSERT_NE((*window)->typingCheck(), nullptr);
    QObject::connect((*window)->typingCheck(), &tovaro::TypingCheck::marksShown, [this] {
      ++shownCount;
      shownTexts.push_back(window->text());
    });
  }
  // The window, once the compile server listens.
  void startWindow() {
    makeWindow();
    std::string javac = tovaro::realPath(tovaro::findJavaHome().value_or("") + "/bin/javac");
    std::string fingerprint = tovaro::compileServerFingerprint(
        javac, tovaro::realPath(TOVARO_RUN_DIR), (*window)->pipeline().runEnvironment().overrides());
    std::string socket =
        tovaro::compileServerPaths(tovaro::privateRuntimeFolder().value_or(""), fingerprint).socket;
    ASSERT_TRUE(waitUntil([&] { return tovaro::isOwnPrivateSocket(socket); }, kLongWait));
  }

  tovaro::TypingCheck& check() { return *(*window)->typingCheck(); }

  // Opens `path` and waits for the marks of its first check.
  void openAndWait(const std::string& path) {
    int before = shownCount;
    int tabs = window->strip()->count() + 1;
    ASSERT_TRUE(window->open({path}, tabs));
    ASSERT_TRUE(waitUntil([&] { return shownCount > before; }, kLongWait)) << path;
  }

  // What a mark underlines: its line number and the text of its span.
  std::pair<int, std::string> underlined(const tovaro::CheckMark& mark) {
    const tovaro::ScintillaEditor& ed = window->editor();
    sptr lineStart = ed.positionFromLine(mark.line);
    std::string line = ed.lineText(mark.line);
    auto [start, end] = tovaro::underlinedSpan(mark, line);
    EXPECT_EQ(ed.send(Sci::SCI_INDICATORVALUEAT,
                      mark.error ? tovaro::kErrorIndicator : tovaro::kWarningIndicator, lineStart + start),
              ed.send(Sci::SCI_INDICATORVALUEAT,
                      mark.error ? tovaro::kErrorIndicator : tovaro::kWarningIndicator, lineStart + end - 1))
        << "one squiggle under the span";
    return {mark.line, line.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))};
  }

  // Lines that carry an error or warning mark in the margin.
  std::vector<int> markedLines(int marker) {
    std::vector<int> lines;
    const tovaro::ScintillaEditor& ed = window->editor();
    for (sptr line = ed.send(Sci::SCI_MARKERNEXT, 0, 1 << marker); line >= 0;
         line = ed.send(Sci::SCI_MARKERNEXT, line + 1, 1 << marker))
      lines.push_back(static_cast<int>(line));
    return lines;
  }

  // Replaces the first `what` of the text with `with`, as typed.
  void typeOver(const std::string& what, const std::string& with) {
    std::string text = window->text();
    size_t at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    window->editor().setSelection(static_cast<sptr>(at), static_cast<sptr>(at + what.size()));
    window->editor().grabFocus();
    QTest::keyClicks(window->component(), QString::fromStdString(with));
  }

  static TempFolder* runtime_;
  BuildRunDirectory runDirectory;
  TempFolder work;
  std::unique_ptr<Window> window;
  int shownCount = 0;
  std::vector<std::string> shownTexts;  // the editor's text at each showing
};

TempFolder* TypingCheckTest::runtime_ = nullptr;

const char* const kDialectHeader = "主类 %s\r\n  函数 公开_静态_无返回值 main (文本型[] 数组)\r\n";
const char* const kDialectFooter = "  结束 函数\r\n结束 主类\r\n";

std::string dialect(const std::string& className, const std::string& body) {
  std::string header = kDialectHeader;
  header.replace(header.find("%s"), 2, className);
  return header + body + kDialectFooter;
}

}  // namespace

TEST_F(TypingCheckTest, ErrorsAndWarningsAreMarkedOnTheirLineAndSpan) {
  startWindow();
  struct Mark {
    bool error;
    int line;
    std::string span;
    std::string tip;  // how the tip on the span begins
  };
  struct Case {
    std::string file;
    std::string text;  // UTF-8; written as GBK
    std::vector<Mark> marks;
  };
  const Case cases[] = {
      {"Broken.java",
       "public class Broken {\n  public static void main(String[] a) {\n    int 数 = \"三\";\n  }\n}\n",
       {{true, 2, "\"三\"", "错误: 不兼容的类型"}}},
      {"Clean.java", "public class Clean {\n  int 数 = 3;\n}\n", {}},
      {"Old.java",
       "public class Old {\n  Integer 数 = new Integer(3);\n}\n",
       {{false, 1, "new Integer(3)", "警告: "}}},
      {"坏.tq",
       dialect("坏", "    整数型 数 = \"三\";\r\n    系统.输出.打印换行(未定义);\r\n"),
       {{true, 2, "\"三\"", "错误: 不兼容的类型"}, {true, 3, "未定义", "错误: 找不到符号"}}},
      {"好.tq", dialect("好", "    整数型 数 = 3;\r\n    系统.输出.打印换行(数);\r\n"), {}},
  };
  for (const Case& c : cases) {
    openAndWait(work.write(c.file, tovaro::utf8ToGbk(c.text)));
    std::vector<tovaro::CheckMark> shown = check().shownMarks();
    ASSERT_EQ(shown.size(), c.marks.size()) << c.file;
    std::vector<int> errorLines, warningLines;
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].error, c.marks[i].error) << c.file;
      EXPECT_EQ(underlined(shown[i]), std::make_pair(c.marks[i].line, c.marks[i].span)) << c.file;
      // The compiler's Chinese message, in the tip on the span.
      sptr at = window->editor().positionFromLine(shown[i].line) + shown[i].start;
      EXPECT_EQ(check().tipAt(at).rfind(c.marks[i].tip, 0), 0u) << check().tipAt(at);
      (c.marks[i].error ? errorLines : warningLines).push_back(c.marks[i].line);
    }
    EXPECT_EQ(markedLines(tovaro::kErrorMarker), errorLines) << c.file;
    EXPECT_EQ(markedLines(tovaro::kWarningMarker), warningLines) << c.file;
  }
  // The check wrote nothing: the folder holds what the test wrote.
  std::set<std::string> written;
  for (const Case& c : cases) written.insert(c.file);
  EXPECT_EQ(filesUnder(work.path()), written);
  EXPECT_FALSE(fs::exists(std::string(TOVARO_RUN_DIR) + "/Broken.class"));
}

TEST_F(TypingCheckTest, ADocumentOpenedBeforeTheServerListensIsCheckedOnceItDoes) {
  TempFolder fresh;  // a setting no server serves yet
  ::chmod(fresh.path().c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", fresh.path().c_str(), 1);
  makeWindow();
  openAndWait(work.write("Early.java", "public class Early {\n  int n = \"s\";\n}\n"));
  EXPECT_EQ(check().shownMarks().size(), 1u);
}

TEST_F(TypingCheckTest, FixingTheTextRemovesTheMarkAndAnOlderResultNeverShows) {
  startWindow();
  openAndWait(work.write("Fix.java", "public class Fix {\n  int n = \"s\";\n}\n"));
  ASSERT_EQ(check().shownMarks().size(), 1u);

  int before = shownCount;
  typeOver("\"s\"", "1");
  ASSERT_TRUE(waitUntil([&] { return shownCount > before; }, kLongWait));
  EXPECT_TRUE(check().shownMarks().empty());
  EXPECT_TRUE(markedLines(tovaro::kErrorMarker).empty());

  // An error typed, and fixed again while its check is in flight: only the
  // result for the final text is shown.
  before = shownCount;
  typeOver("1", "true");
  ASSERT_TRUE(waitUntil([&] { return check().checking(); }, kLongWait));
  typeOver("true", "2");
  ASSERT_TRUE(waitUntil([&] { return shownCount > before; }, kLongWait));
  ASSERT_TRUE(waitPastDeferredCalls(tovaro::kCheckIdleMs * 3));
  for (size_t i = static_cast<size_t>(before); i < shownTexts.size(); ++i)
    EXPECT_EQ(shownTexts[i], window->text()) << "a result shown over newer text";
  EXPECT_TRUE(check().shownMarks().empty());
}

// An input method's composition is shown inside the text but is not the
// user's text yet: it is not checked. Its cancel gives the clean text back.
TEST_F(TypingCheckTest, ACompositionInProgressIsNotChecked) {
  startWindow();
  openAndWait(work.write("Ime.java", "public class Ime {\n  int n = 1;\n}\n"));
  ASSERT_TRUE(check().shownMarks().empty());

  auto after1 = static_cast<sptr>(window->text().find("1;")) + 1;
  window->editor().setSelection(after1, after1);
  window->editor().grabFocus();
  int before = shownCount;
  QInputMethodEvent preedit(QStringLiteral("zhu"), {});
  QApplication::sendEvent(window->component(), &preedit);
  ASSERT_NE(window->text().find("1zhu;"), std::string::npos) << "the composition is not in the text";
  ASSERT_TRUE(waitPastDeferredCalls(tovaro::kCheckIdleMs * 3));
  EXPECT_FALSE(check().checking());
  EXPECT_EQ(shownCount, before) << "the uncommitted text was checked";
  EXPECT_TRUE(check().shownMarks().empty());

  QInputMethodEvent cancel;
  QApplication::sendEvent(window->component(), &cancel);
  ASSERT_TRUE(waitPastDeferredCalls(tovaro::kCheckIdleMs * 3));
  EXPECT_TRUE(check().shownMarks().empty());
}

TEST_F(TypingCheckTest, AProjectsOtherClassesAreFound) {
  startWindow();
  // Java: two files of one folder.
  work.write("Helper.java", "public class Helper {\n  static int two() { return 2; }\n}\n");
  openAndWait(work.write("UsesHelper.java", "public class UsesHelper {\n  int n = Helper.two();\n}\n"));
  EXPECT_TRUE(check().shownMarks().empty());
  // Dialect: the other file is translated too.
  TempFolder project;
  project.write("助手.tq", tovaro::utf8ToGbk("主类 助手\r\n  static int 二() { 返回 2; }\r\n结束 主类\r\n"));
  openAndWait(
      project.write("主程序.tq", tovaro::utf8ToGbk(dialect("主程序", "    整数型 数 = 助手.二();\r\n"))));
  EXPECT_TRUE(check().shownMarks().empty());
  // A class that is in neither is still an error.
  openAndWait(project.write("别的.tq", tovaro::utf8ToGbk(dialect("别的", "    整数型 数 = 没有.二();\r\n"))));
  EXPECT_EQ(check().shownMarks().size(), 1u);
}

TEST_F(TypingCheckTest, UntranslatedWordTipsAndStepping) {
  startWindow();
  openAndWait(work.write("词.tq", tovaro::utf8ToGbk(dialect("词",
                                                            "    整数型 数 = 1;\r\n    如果 (数 > 0) {\r\n"
                                                            "    }\r\n    否则 {\r\n    }\r\n"))));
  std::vector<tovaro::CheckMark> shown = check().shownMarks();
  ASSERT_FALSE(shown.empty());
  // The error on 如果's line says which Java word to write.
  std::string ifLine = window->editor().lineText(3);
  sptr markAt =
      window->editor().positionFromLine(shown[0].line) + tovaro::underlinedSpan(shown[0], ifLine).first;
  EXPECT_EQ(shown[0].line, 3);
  EXPECT_NE(check().tipAt(markAt).find("\n提示：.tq 里不翻译“如果”，请写 if"), std::string::npos)
      << check().tipAt(markAt);

  // Resting the mouse: the mark's message on the mark, the keyword tip on a
  // keyword without an error.
  emit window->component()->SCN_DWELLSTART(static_cast<int>(markAt), 0, 0);
  EXPECT_EQ(check().shownTip(), check().tipAt(markAt));
  EXPECT_TRUE((*window)->keywordTip().shownText().empty());
  emit window->component()->SCN_DWELLEND(static_cast<int>(markAt), 0, 0);
  sptr keyword = static_cast<sptr>(window->text().find("整数型 数 = 1"));
  emit window->component()->SCN_DWELLSTART(static_cast<int>(keyword), 0, 0);
  EXPECT_NE((*window)->keywordTip().shownText().find("整数型"), std::string::npos);
  emit window->component()->SCN_DWELLEND(static_cast<int>(keyword), 0, 0);

  // F4 and Shift+F4 step through the marks while the output pane is empty.
  window->editor().gotoPos(0);
  QTest::keyClick(window->component(), Qt::Key_F4);
  EXPECT_EQ(window->editor().currentPos(), markAt);
  EXPECT_NE(window->editor().send(Sci::SCI_CALLTIPACTIVE), 0);
  QTest::keyClick(window->component(), Qt::Key_F4, Qt::ShiftModifier);
  sptr last = window->editor().currentPos();
  EXPECT_EQ(window->editor().lineFromPosition(last), check().shownMarks().back().line);
}

TEST_F(TypingCheckTest, ServerOffOrSettingOffShowsNothing) {
  struct Case {
    const char* server;   // the switch, "" for on
    const char* setting;  // the setting's override, "" for none
  };
  for (Case c : {Case{"off", ""}, Case{"", "false"}}) {
    if (*c.server) ::setenv(tovaro::kCompileServerSwitch, c.server, 1);
    if (*c.setting) ::setenv("TOVARO_SETTING_EDITING_CHECKASYOUTYPE", c.setting, 1);
    window = std::make_unique<Window>();
    ASSERT_TRUE(window->open({work.write("Off.java", "public class Off { int n = \"s\"; }\n")}, 3));
    ASSERT_TRUE(waitPastDeferredCalls(tovaro::kCheckIdleMs * 3));
    tovaro::TypingCheck* check = (*window)->typingCheck();
    EXPECT_EQ(check == nullptr, *c.server != 0);
    if (check) {
      EXPECT_FALSE(check->checking()) << "no check was asked for";
      EXPECT_TRUE(check->shownMarks().empty());
    }
    EXPECT_TRUE(markedLines(tovaro::kErrorMarker).empty());
    ::unsetenv(tovaro::kCompileServerSwitch);
    ::unsetenv("TOVARO_SETTING_EDITING_CHECKASYOUTYPE");
  }
}

TEST_F(TypingCheckTest, ALongDocumentNotLoadedWholeIsNotChecked) {
  startWindow();
  std::string text = "public class Long {\n  int n = \"s\";\n";
  for (int i = 0; i < 5000; ++i) text += "  int f" + std::to_string(i) + ";\n";
  ASSERT_TRUE(window->open({work.write("Long.java", text + "}\n")}, 3));
  ASSERT_FALSE(tovaro::deferredTextOf(window->editor(), window->editor().document()).empty());
  ASSERT_TRUE(waitPastDeferredCalls(tovaro::kCheckIdleMs * 3));
  EXPECT_FALSE(check().checking()) << "no check was asked for";
  EXPECT_EQ(shownCount, 0);
  EXPECT_TRUE(markedLines(tovaro::kErrorMarker).empty());
}
