// The built tqc, run as a user runs it: bad command lines and bad files get
// one clear line and leave no file behind; translate keeps the source's
// encoding; run passes input, output, arguments and exit codes through with
// the real JDK; names with shell characters are only names; every example
// program prints what it must.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/core/source_file.h"
#include "common/core/texts.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tovaro;

using testing_support::TempFolder;

namespace {

// The tests start the program by this path. runTqc changes the folder before execv, so a relative
// path would be looked up from the wrong place.
const std::string kTqc = TOVARO_RUN_DIR "/tqc";

// Holds the paths of files and folders at every depth, so two listings differ when an entry was
// added or removed. Changed contents do not show.
std::set<std::string> listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) names.insert(entry.path().string());
  return names;
}

// What one run of tqc left behind. The exit code is tqc's own, or 128 plus the signal number if a
// signal ended it.
struct Finished {
  int exitCode = -1;
  std::string out;
  std::string err;
};

using Environment = std::map<std::string, std::optional<std::string>>;  // changes; nullopt unsets

// Runs tqc with the arguments in `folder`, with `input` as its standard
// input; its standard streams go through files in a private folder.
Finished runTqc(const std::vector<std::string>& args, const std::string& folder,
                const std::string& input = "", const Environment& env = {}) {
  // Kept apart from `folder`, so the stream files never appear in the listings that tests compare.
  TempFolder streams;
  const std::string in = streams.file("in"), out = streams.file("out"), err = streams.file("err");
  EXPECT_TRUE(writeFileAtomic(in, input));
  std::vector<std::string> argv = {kTqc};
  argv.insert(argv.end(), args.begin(), args.end());
  // execv needs an array of mutable pointers that ends with a null. They point into the strings of
  // `argv`, which must therefore stay unchanged from here on.
  std::vector<char*> pointers;
  for (auto& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  // The child leaves only through execv or _exit, so it can never return into the test runner and
  // run the remaining tests a second time.
  pid_t child = ::fork();
  if (child == 0) {
    // 126 here and 127 after a failed execv differ from every exit code the tests expect, so a
    // failed start is not mistaken for a result of tqc.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    // Changed after the fork, so the test program's own environment stays as it was for later
    // runs.
    for (const auto& [name, value] : env) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    // The order matters: each position in the array becomes the descriptor of the same number, 0
    // for input, 1 for output and 2 for errors. With files instead of pipes, a large output cannot
    // fill a buffer and block the child while the parent sits in waitpid.
    int fds[] = {::open(in.c_str(), O_RDONLY), ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                 ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
    for (int i = 0; i < 3; ++i) ::dup2(fds[i], i);
    ::execv(pointers[0], pointers.data());
    ::_exit(127);
  }
  Finished finished;
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by signal 11, for example, is reported as 139, the way shells do it.
  finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Read only after waitpid, when the child has finished writing. A file that cannot be read
  // counts as empty output.
  finished.out = readFileBytes(out).value_or("");
  finished.err = readFileBytes(err).value_or("");
  return finished;
}

// The template's shape, GBK with CR LF, as the IDE writes new projects.
std::string gbkProgram(const std::string& className, const std::vector<std::string>& body) {
  std::string text = "主类 " + className + "\r\n\t\r\n\t函数 公开_静态_无返回值 main (文本型[] 数组)\r\n";
  for (const std::string& line : body) text += "\t\t" + line + "\r\n";
  text += "\t结束 函数\t\r\n\t\r\n结束 主类\t";
  return utf8ToGbk(text);
}

const std::string kHelloSource = gbkProgram("hello", {"系统.输出.打印换行(\"你好\");"});
// The exact translation of kHelloSource as UTF-8. Line ends, tabs and trailing tabs stay as in the
// source, and so does the parameter name 数组, which is not a keyword.
const std::string kHelloJava =
    "public class hello {\r\n\t\r\n\tpublic static void main (String[] 数组){\r\n"
    "\t\tSystem.out.println(\"你好\");\r\n\t}\t\r\n\t\r\n}\t";

}  // namespace

TEST(Tqc, HelpListsTheCommands) {
  TempFolder temp;
  Finished help = runTqc({"--help"}, temp.path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("tqc translate FILE.tq [-o OUT.java]"), std::string::npos);
  EXPECT_NE(help.out.find("tqc run FILE.tq|FILE.java"), std::string::npos);
}

// A command line that makes no sense exits with 2. A correct one that fails on its file or on the
// missing JDK exits with 1.
TEST(Tqc, BadInputGetsOneLineAndLeavesNoFile) {
  TempFolder temp;
  ASSERT_TRUE(writeFileAtomic(temp.file("hello.tq"), kHelloSource));
  // The zero byte is appended by itself, because a string built from a literal would end before
  // it.
  std::string zeroBytes = "主类 zero";
  zeroBytes += '\0';
  ASSERT_TRUE(writeFileAtomic(temp.file("zero.tq"), zeroBytes));
  ASSERT_TRUE(writeFileAtomic(temp.file("neither.tq"), "\xFF\xFE\xFD"));
  ASSERT_TRUE(writeFileAtomic(temp.file("notes.txt"), "text"));
  fs::create_directory(temp.file("folder.tq"));
  // tqc itself still starts with this PATH, because execv takes a path and does not search. Only
  // its own search for a JDK comes up empty.
  const Environment noJdk = {{"PATH", "/nonexistent"}, {"JAVA_HOME", {}}};

  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;  // part of the line
    Environment env = {};
  };
  const Case cases[] = {
      {{}, 2, "no command given"},
      {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
      {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{"translate"}, 2, "translate needs a file"},
      {{"translate", "-x", "hello.tq"}, 2, "unknown option '-x'"},
      {{"translate", "hello.tq", "-o"}, 2, "option -o needs a file name"},
      {{"translate", "hello.tq", "zero.tq"}, 2, "one too many"},
      {{"translate", "missing.tq"}, 1, "cannot read 'missing.tq': No such file or directory"},
      {{"translate", "folder.tq", "-o", "out.java"}, 1, "cannot read 'folder.tq': it is a folder"},
      {{"translate", "zero.tq", "-o", "out.java"}, 1, "cannot decode 'zero.tq': it contains zero bytes"},
      {{"translate", "neither.tq", "-o", "out.java"},
       1,
       "cannot decode 'neither.tq': it is neither GBK nor UTF-8"},
      {{"translate", "hello.tq", "-o", "missing/out.java"}, 1, "cannot write 'missing/out.java'"},
      {{"run"}, 2, "run needs a file"},
      {{"run", "-v", "hello.tq"}, 2, "unknown option '-v'"},
      {{"run", "notes.txt"}, 2, "run takes a .tq or .java file, not 'notes.txt'"},
      {{"run", "missing.tq"}, 1, "cannot read 'missing.tq'"},
      {{"run", "zero.tq"}, 1, "cannot decode 'zero.tq'"},
      {{"run", "hello.tq"}, 1, "no JDK found", noJdk},
  };
  // Taken once, after the input files exist. Every case is compared with this same listing, so
  // even a file left by a failed translation to out.java shows up.
  const auto before = listing(temp.path());
  for (const Case& c : cases) {
    std::string command;
    for (const auto& arg : c.args) command += " " + arg;
    Finished finished = runTqc(c.args, temp.path(), "", c.env);
    EXPECT_EQ(finished.exitCode, c.exitCode) << command;
    EXPECT_EQ(finished.out, "") << command;
    EXPECT_TRUE(finished.err.starts_with("tqc: ")) << command << ": " << finished.err;
    EXPECT_NE(finished.err.find(c.message), std::string::npos) << command << ": " << finished.err;
    // Exactly one line end: a second line of explanation or a usage text would fail here.
    EXPECT_EQ(std::count(finished.err.begin(), finished.err.end(), '\n'), 1)
        << command << ": " << finished.err;
    EXPECT_EQ(listing(temp.path()), before) << command;
  }
}

// Without -o the Java text goes to standard output as UTF-8, even from a GBK source. With -o the
// file takes the source's encoding and nothing is printed.
TEST(Tqc, TranslatePrintsUtf8AndWritesInTheSourcesEncoding) {
  TempFolder temp;
  ASSERT_TRUE(writeFileAtomic(temp.file("hello.tq"), kHelloSource));
  Finished printed = runTqc({"translate", "hello.tq"}, temp.path());
  EXPECT_EQ(printed.exitCode, 0);
  EXPECT_EQ(printed.out, kHelloJava);
  EXPECT_EQ(printed.err, "");

  struct Case {
    const char* encoding;
    std::string source;
    std::string java;
  };
  for (const Case& c : {Case{"GBK", kHelloSource, utf8ToGbk(kHelloJava)},
                        Case{"UTF-8", gbkToUtf8(kHelloSource), kHelloJava}}) {
    ASSERT_TRUE(writeFileAtomic(temp.file("hello.tq"), c.source));
    // Shows that an existing output file is replaced, and keeps the first case's result from being
    // there when the second one runs.
    ASSERT_TRUE(writeFileAtomic(temp.file("out.java"), "an older file"));
    Finished written = runTqc({"translate", "hello.tq", "-o", "out.java"}, temp.path());
    EXPECT_EQ(written.exitCode, 0) << c.encoding << ": " << written.err;
    EXPECT_EQ(written.out, "") << c.encoding;
    EXPECT_EQ(readFileBytes(temp.file("out.java")), c.java) << c.encoding;
  }
}

// A file and an output named with a space, a quote, ";" and "$(...)" are
// names: nothing is run, and the class name keeps every character.
TEST(Tqc, TranslateTakesShellCharactersAsNames) {
  // The source is a single class line without a line end, so the translation is one line without
  // one too. The name is plain ASCII, so its GBK and UTF-8 bytes are equal and both outputs can be
  // compared with the same text.
  TempFolder temp;
  const std::string name = "a b;$(touch x)'q";
  ASSERT_TRUE(writeFileAtomic(temp.file(name + ".tq"), utf8ToGbk("主类 " + name)));
  const std::string output = "o u t;$(touch y)'.java";

  Finished printed = runTqc({"translate", name + ".tq"}, temp.path());
  Finished written = runTqc({"translate", name + ".tq", "-o", output}, temp.path());

  EXPECT_EQ(printed.exitCode, 0) << printed.err;
  EXPECT_EQ(printed.out, "public class " + name + " {");
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(readFileBytes(temp.file(output)), "public class " + name + " {");
  // tqc ran in this folder, so a `touch` run by a shell there would have created its file here.
  EXPECT_FALSE(fs::exists(temp.file("x")));
  EXPECT_FALSE(fs::exists(temp.file("y")));
}

// Runs from a folder whose name holds shell characters, with a private
// temporary folder that must be empty again afterwards.
TEST(Tqc, RunPassesStreamsArgumentsAndExitCodesThrough) {
  // An empty `errPart` demands an empty error stream; otherwise the text must occur somewhere in
  // it.
  struct Case {
    const char* what;
    std::string fileName;
    std::string source;
    std::vector<std::string> args;
    std::string input;
    int exitCode;
    std::string out;
    std::string errPart;
  };
  // In the first case the argument holds a space but must arrive as one: the program prints the
  // array length 1 and then the whole argument. The input and output are UTF-8 although that
  // source is GBK.
  const Case cases[] = {
      {"dialect program: input, arguments, exit code",
       "echo.tq",
       gbkProgram(
           "echo",
           {"java.util.Scanner 输入 = 新 java.util.Scanner(System.in);",
            "系统.输出.打印换行(\"读到：\" + 输入.nextLine() + \"|\" + 数组.length + \"|\" + 数组[0]);",
            "System.exit(3);"}),
       {"a b;$(touch y)"},
       "你好\n",
       3,
       "读到：你好|1|a b;$(touch y)\n",
       ""},
      {"Java program in UTF-8",
       "Plain.java",
       "public class Plain {\n  public static void main(String[] args) {\n    System.out.println(\"纯 "
       "Java\");\n  }\n}\n",
       {},
       "",
       0,
       "纯 Java\n",
       ""},
      {"compile error: the compiler's code and Chinese messages with the source line",
       "bad.tq",
       gbkProgram("bad", {"整数型 x = ;"}),
       {},
       "",
       1,
       "",
       "bad.java:4: 错误"},
  };
  for (const Case& c : cases) {
    TempFolder temp;
    const std::string folder = temp.file("d i r;$(touch y)'");
    const std::string tmp = temp.file("tmp");
    fs::create_directory(folder);
    fs::create_directory(tmp);
    ASSERT_TRUE(writeFileAtomic(folder + "/" + c.fileName, c.source));

    std::vector<std::string> args = {"run", c.fileName};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // TMPDIR points to the case's own empty folder, so whatever tqc puts there can be checked
    // after it ends.
    Finished finished = runTqc(args, folder, c.input, {{"TMPDIR", tmp}});

    EXPECT_EQ(finished.exitCode, c.exitCode) << c.what << ": " << finished.err;
    EXPECT_EQ(finished.out, c.out) << c.what;
    if (c.errPart.empty())
      EXPECT_EQ(finished.err, "") << c.what;
    else
      EXPECT_NE(finished.err.find(c.errPart), std::string::npos) << c.what << ": " << finished.err;
    // Holds for every way a run ends here: success, the program's own exit code 3 and a compile
    // error.
    EXPECT_TRUE(fs::is_empty(tmp)) << c.what;
    EXPECT_FALSE(fs::exists(temp.file("y")) || fs::exists(folder + "/y")) << c.what;
  }
}

// Every examples/NAME.tq run through tqc prints examples/NAME.expected.
class Example : public testing::TestWithParam<std::string> {};

// The output must match byte for byte, with nothing on the error stream. An example without its
// .expected file fails instead of being skipped.
TEST_P(Example, PrintsItsExpectedOutput) {
  const std::string examples = TOVARO_SOURCE_DIR "/examples/";
  auto expected = readFileBytes(examples + GetParam() + ".expected");
  ASSERT_TRUE(expected.has_value());
  Finished finished = runTqc({"run", examples + GetParam() + ".tq"}, examples);
  EXPECT_EQ(finished.exitCode, 0) << finished.err;
  EXPECT_EQ(finished.err, "");
  EXPECT_EQ(finished.out, *expected);
}

// Reads the folder when the tests are set up, so a new .tq file there becomes a test without a
// change here. Folder order is unspecified; sorting keeps the tests and their index numbers in a
// steady order.
std::vector<std::string> exampleNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(TOVARO_SOURCE_DIR "/examples"))
    if (entry.path().extension() == ".tq") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The suite needs unique names. Two examples that differ only in dropped characters, such as "a_b"
// and "ab", would both become "ab" and clash.
INSTANTIATE_TEST_SUITE_P(Examples, Example, testing::ValuesIn(exampleNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // Test names must be ASCII letters and digits.
                           std::string name;
                           // Unsigned, because std::isalnum is undefined for negative values,
                           // which the bytes of a Chinese name can be as plain char.
                           for (unsigned char c : info.param)
                             if (std::isalnum(c)) name += static_cast<char>(c);
                           // A name with no ASCII letter or digit would end up empty, so the index
                           // stands in for it, as in "example0".
                           return name.empty() ? "example" + std::to_string(info.index) : name;
                         });
