/*
 * Checks the path from a project kind to a source file on disk. fillTemplate puts the class name
 * into the text of a kind, and createProject makes the folders, writes that text as GBK and
 * returns the file's path. The expected texts are spelled out byte for byte, because white space
 * and CRLF line ends are part of what is promised. The tests that write files work inside a
 * temporary run directory, which also determines the default project folder. kindForFileName goes
 * the other way, from a file name to a kind.
 */
#include "project/core/project_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/core/run_directory.h"
#include "common/core/source_file.h"
#include "common/core/texts.h"
#include "project/core/new_project.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tovaro;

namespace {

// The trailing tabs count, and the text ends in a tab without a line end, unlike the plain Java
// one.
const std::string kChineseHello =
    "主类 Hello\r\n\t\r\n\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n\t\t\r\n\t\t\r\n\t\t\r\n"
    "\t结束 函数\t\r\n\t\r\n结束 主类\t";
const std::string kPlainHello =
    "public class Hello{\r\n    public static void main(String[] args) {\r\n        \r\n    }\r\n}\r\n";

// A file that cannot be read yields a marker text, so the comparison fails with a readable
// message.
std::string fileBytes(const std::string& path) { return readFileBytes(path).value_or("<missing>"); }

class NewProjectTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(root_ / "临时项目"); }
  testing_support::TempRunDirectory runDirectory_;
  // Initialised from runDirectory_, so it must stay declared after it: members are built in
  // declaration order.
  fs::path root_ = runDirectory_.path();
};

}  // namespace

TEST(ProjectTemplate, TextsLineByLine) {
  EXPECT_EQ(fillTemplate(kKindChineseSource, "Hello"), kChineseHello);
  EXPECT_EQ(fillTemplate(kKindPlainJava, "Hello"), kPlainHello);
  std::string window = fillTemplate(kKindWindowProgram, "Win");
  EXPECT_TRUE(
      window.starts_with("import javafx.application.Application;\r\nimport javafx.stage.Stage;\r\n\r\n"
                         "public class Win  extends Application {\r\n\r\n    // 获取当前线程方法\r\n"));
  EXPECT_NE(window.find("\r\n     //   main.初始化();\r\n"), std::string::npos);
  EXPECT_NE(
      window.find("\r\n        primaryStage.setTitle(\"Test\");  //  设置窗口标题\r\n"
                  "            primaryStage.show();    // 显示窗口\r\n      // main.窗口创建完毕();\r\n"),
      std::string::npos);
  EXPECT_TRUE(window.ends_with("\r\n      //  main.窗口将被销毁();\r\n    }\r\n}\r\n\r\n"));
  size_t lines = 0;
  // Each step moves on by 2, the length of CRLF, so no pair is counted twice.
  for (size_t at = window.find("\r\n"); at != std::string::npos; at = window.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 28u);  // 27 lines, then an empty one
  EXPECT_EQ(static_cast<size_t>(std::count(window.begin(), window.end(), '\n')), lines);  // no bare LF
  // Only the placeholder word is replaced; a class name holding it leaves the text as it is.
  EXPECT_EQ(fillTemplate(kKindPlainJava, "原生程序"), templateText(kKindPlainJava));
  // The inserted name is not searched again. A loop that started over after each replacement would
  // keep finding the word inside the name and never end.
  EXPECT_TRUE(fillTemplate(kKindChineseSource, "中文封装中文封装").starts_with("主类 中文封装中文封装\r\n"));
  // An unknown kind gives an empty text, not an error.
  EXPECT_EQ(fillTemplate("x64窗口程序", "A"), "");
}

TEST_F(NewProjectTest, ChineseAndPlainProjectsAreWrittenAsGbk) {
  std::string parent = defaultProjectFolder();
  EXPECT_EQ(parent, root_.string() + "/临时项目/");
  auto file = createProject({"demo", "app", "Hello", parent, kKindChineseSource});
  ASSERT_TRUE(file.has_value());
  // The double slash is expected: the parent already ends in a slash and another is added when
  // joining. The exact string matters because it is what the caller opens.
  EXPECT_EQ(*file, root_.string() + "/临时项目//demo/app/Hello.tq");
  std::string bytes = fileBytes(*file);
  EXPECT_EQ(bytes, utf8ToGbk(kChineseHello));
  EXPECT_TRUE(bytes.starts_with("\xD6\xF7\xC0\xE0 Hello\r\n\t\r\n\t"));  // "主类" in GBK

  file = createProject({"demo", "app", "Hello", parent, kKindPlainJava});
  ASSERT_TRUE(file.has_value());
  // This text is pure ASCII, so its GBK bytes equal the literal and no conversion is needed.
  EXPECT_EQ(fileBytes(*file), kPlainHello);
  EXPECT_TRUE(fs::exists(root_ / "临时项目" / "demo" / "app" / "Hello.tq"));
}

TEST_F(NewProjectTest, FoldersFieldsAndKinds) {
  // This parent does not exist yet. createProject makes it as well, since only its last level is
  // missing.
  std::string parent = (root_ / "新 父").string();
  // A dotted package is one folder; a second create overwrites.
  auto first = createProject({"p", "com.example", "类一", parent, kKindChineseSource});
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(fs::is_directory(root_ / "新 父" / "p" / "com.example"));
  { std::ofstream(*first, std::ios::trunc) << "changed"; }
  auto second = createProject({"p", "com.example", "类一", parent, kKindChineseSource});
  EXPECT_EQ(second, first);
  EXPECT_EQ(fileBytes(*second), utf8ToGbk(fillTemplate(kKindChineseSource, "类一")));

  // Any empty field: nothing at all.
  EXPECT_FALSE(createProject({"", "k", "C", parent, kKindPlainJava}));
  EXPECT_FALSE(createProject({"q", "k", "", parent, kKindPlainJava}));
  EXPECT_FALSE(createProject({"q", "k", "C", parent, ""}));
  // The fields are checked before the first folder is made, so a refused project leaves no trace.
  EXPECT_FALSE(fs::exists(root_ / "新 父" / "q"));
  // An unknown kind: the folders stay, no file.
  EXPECT_FALSE(createProject({"q", "k", "C", parent, "x64窗口程序"}));
  EXPECT_TRUE(fs::is_directory(root_ / "新 父" / "q" / "k"));
  EXPECT_TRUE(fs::is_empty(root_ / "新 父" / "q" / "k"));
  // Folders are made one level each: under a missing parent nothing is
  // written, but the path is still given to be opened.
  auto missing = createProject({"r", "k", "C", (root_ / "no" / "such").string(), kKindPlainJava});
  // A returned path does not prove that the file was written; a caller that depends on the file
  // has to check for it.
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(fs::exists(*missing));
}

// The ending is compared without ASCII case and needs its dot, so plain "java" has no kind. The
// empty string stands for no kind, which createProject refuses.
TEST(KindForFileName, DialectFilesAreChineseSourceAndJavaFilesPlainJava) {
  struct Case {
    const char* name;
    const char* kind;
  };
  for (const Case& c : std::vector<Case>{{"求和.tq", kKindChineseSource},
                                         {"A.TQ", kKindChineseSource},
                                         {"Hello.java", kKindPlainJava},
                                         {"X.Java", kKindPlainJava},
                                         {"notes.txt", ""},
                                         {"java", ""},
                                         {"", ""}})
    EXPECT_EQ(kindForFileName(c.name), c.kind) << c.name;
}
