/*
 * Checks the shell lines that compile and run a Java program, and the replacing of their echoes in
 * the output. A RunUnit, made for a tab's file or a translated one, becomes three lines: javac, cd
 * and java. echoRewrites builds its pairs from such units, and rewriteCommandEchoes swaps an echo
 * only where the text matches exactly. So a change to how commandLines words a line must reach the
 * rewrites too, which is why the tests feed its own lines back in.
 */
#include "runner/core/command_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

using namespace tovaro;

namespace {

// What the real shell makes of one word.
std::string shellValueOf(const std::string& word) {
  // printf %s adds no newline, so the output is the word's value and nothing else. The word comes
  // after the format, so a leading dash is not taken as an option.
  std::string script = "printf %s " + word;
  // popen runs its own shell first, so the script is quoted once more to reach bash unchanged.
  std::string command = "/bin/bash -c " + shellQuote(script);
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  std::array<char, 256> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  ::pclose(pipe);
  return out;
}

}  // namespace

TEST(ShellQuote, EveryNameIsOneWordWithItsOwnValue) {
  // Between them the names would trigger word splitting, command substitution, variables, globbing
  // and brace expansion if left unquoted.
  const char* names[] = {
      "plain",         "with space", "it's",       "''",         "a'b'c",
      "semi;colon",    "amp&ersand", "$(touch x)", "`touch x`",  "dollar $HOME",
      "back\\slash",   "star *",     "new\nline",  "\"double\"", "中文 路径;&",
      "-leading-dash", "",           "!bang",      "tab\there",  "{a,b}",
  };
  for (const char* name : names) EXPECT_EQ(shellValueOf(shellQuote(name)), name) << name;
  // Nothing can be escaped inside single quotes, so the quote is closed, an escaped ' is added and
  // a new quote opens.
  EXPECT_EQ(shellQuote("it's"), "'it'\\''s'");
}

TEST(CommandLines, BuiltFromTheUnit) {
  // The folder keeps its closing slash. Gbk is passed to javac as GB18030, which extends GBK.
  RunUnit tab = tabRunUnit("/p/q r/Hello.java", "Hello.java", TextEncoding::Gbk);
  EXPECT_EQ(tab.folder, "/p/q r/");
  EXPECT_EQ(tab.className, "Hello");
  auto lines = commandLines(tab);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "javac -encoding GB18030 -J-Duser.language=zh -J-Duser.country=CN '/p/q r/Hello.java'");
  EXPECT_EQ(lines[1], "cd '/p/q r/'");
  // exec puts java in the shell's place, so no shell is left waiting behind the program.
  EXPECT_EQ(lines[2], "exec java 'Hello'");

  // Here the file path is put together from the folder, the class name and ".java".
  RunUnit translated = translatedRunUnit("/run/win/", "你好", TextEncoding::Utf8);
  lines = commandLines(translated);
  EXPECT_EQ(lines[0], "javac -encoding UTF-8 -J-Duser.language=zh -J-Duser.country=CN '/run/win/你好.java'");
  EXPECT_EQ(lines[1], "cd '/run/win/'");
  EXPECT_EQ(lines[2], "exec java '你好'");

  // Every ".java" of the title goes; a relative path never reads as an option.
  EXPECT_EQ(tabRunUnit("A.java.java", "A.java.java", TextEncoding::Gbk).className, "A");
  EXPECT_EQ(directoryOf("no-slash"), "");
  EXPECT_TRUE(commandLines(tabRunUnit("-x.java", "-x.java", TextEncoding::Gbk))[0].ends_with(" './-x.java'"));
}

TEST(EchoRewriting, ReplacesExactEchoesInOrder) {
  RunUnit tab = tabRunUnit("/p/A.java", "A.java", TextEncoding::Gbk);
  RunUnit translated = translatedRunUnit("/run/win/", "B", TextEncoding::Gbk);
  auto rewrites = echoRewrites(tab, translated);
  // Two units with three lines each.
  ASSERT_EQ(rewrites.size(), 6u);
  auto tabLines = commandLines(tab);
  auto trLines = commandLines(translated);

  struct Case {
    std::string chunk;
    std::string expected;
  };
  // The last case differs from the tab's run line only in the class name, C for A, so a matching
  // start is not enough.
  const Case cases[] = {
      {tabLines[0] + "\n" + tabLines[1] + "\n" + tabLines[2] + "\nout\n",
       "@正在编译现行子程序>\n@正在获取现行子程序路径>>\n@开始运行被调试程序>>>\nout\n"},
      {trLines[0] + "\n" + trLines[1] + "\n" + trLines[2] + "\n",
       "@正在编译现行子程序>\n@正在获取现行子程序路径>>\n@开始运行被调试程序>>>\n"},
      // A split echo stays as it is.
      {tabLines[0].substr(0, 20), tabLines[0].substr(0, 20)},
      // Other output is untouched.
      {"exec java 'C'\nHello\n", "exec java 'C'\nHello\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(rewriteCommandEchoes(c.chunk, rewrites), c.expected);
}

TEST(CommandLines, WindowProgramsGetTheJavaFxModules) {
  RunUnit tab = tabRunUnit("/p/Win.java", "Win.java", TextEncoding::Gbk);
  // Setting the folder is enough to add the module options to both the javac and the java line.
  tab.javaFxFolder = "/fx lib";
  auto lines = commandLines(tab);
  EXPECT_EQ(lines[0],
            "javac -encoding GB18030 -J-Duser.language=zh -J-Duser.country=CN "
            "--module-path '/fx lib' --add-modules javafx.controls,javafx.fxml '/p/Win.java'");
  EXPECT_EQ(lines[1], "cd '/p/'");
  EXPECT_EQ(lines[2], "exec java --module-path '/fx lib' --add-modules javafx.controls,javafx.fxml 'Win'");

  // The window program's echoes are rewritten too, for the tab's file and
  // for a translated unit, beside the plain ones.
  RunUnit plainTab = tabRunUnit("/p/Win.java", "Win.java", TextEncoding::Gbk);
  RunUnit translated = translatedRunUnit("/run/win/", "B", TextEncoding::Gbk);
  auto rewrites = echoRewrites(plainTab, translated, "/fx lib");
  // Two units, each with and without the modules, three lines each: 2 x 2 x 3. The cd line is the
  // same with and without modules, and both copies are counted.
  ASSERT_EQ(rewrites.size(), 12u);
  RunUnit fxTranslated = translated;
  fxTranslated.javaFxFolder = "/fx lib";
  for (const RunUnit& unit : {tab, fxTranslated, plainTab}) {
    auto l = commandLines(unit);
    EXPECT_EQ(rewriteCommandEchoes(l[0] + "\n" + l[1] + "\n" + l[2] + "\n", rewrites),
              "@正在编译现行子程序>\n@正在获取现行子程序路径>>\n@开始运行被调试程序>>>\n");
  }
  // Without a folder argument only the six plain pairs are made.
  EXPECT_EQ(echoRewrites(plainTab, translated).size(), 6u);
}

// Through the warm compiler's client the compile line only gains the quoted
// client in front, and its echo is still the compiling text.
TEST(CommandLines, CompileThroughTheClient) {
  RunUnit tab = tabRunUnit("/p/A.java", "A.java", TextEncoding::Gbk);
  RunUnit viaClient = tab;
  viaClient.compileClient = "/opt/to varo/tqc";
  auto lines = commandLines(viaClient);
  EXPECT_EQ(
      lines[0],
      "'/opt/to varo/tqc' javac -encoding GB18030 -J-Duser.language=zh -J-Duser.country=CN '/p/A.java'");
  // Only compiling goes through the client; cd and java stay as they were.
  EXPECT_EQ(lines[1], commandLines(tab)[1]);
  EXPECT_EQ(lines[2], commandLines(tab)[2]);
  RunUnit translated = translatedRunUnit("/run/win/", "B", TextEncoding::Gbk);
  translated.compileClient = viaClient.compileClient;
  // The client's path is part of the echoed line, so it must be set on the units before the
  // rewrites are built.
  auto rewrites = echoRewrites(viaClient, translated);
  EXPECT_EQ(rewriteCommandEchoes(lines[0] + "\nA.java:1: 错误: x\n", rewrites),
            "@正在编译现行子程序>\nA.java:1: 错误: x\n");
}

// A window program through the client: the client in front, the modules
// after the javac options, the same echo rewriting.
TEST(CommandLines, WindowProgramThroughTheClient) {
  RunUnit tab = tabRunUnit("/p/W.java", "W.java", TextEncoding::Gbk);
  tab.compileClient = "/opt/tqc";
  RunUnit translated = translatedRunUnit("/run/win/", "B", TextEncoding::Gbk);
  // The tab has no JavaFX folder yet; the third argument alone brings in the pairs with modules.
  auto rewrites = echoRewrites(tab, translated, "/fx");
  tab.javaFxFolder = "/fx";
  auto lines = commandLines(tab);
  EXPECT_EQ(lines[0],
            "'/opt/tqc' javac -encoding GB18030 -J-Duser.language=zh -J-Duser.country=CN "
            "--module-path '/fx' --add-modules javafx.controls,javafx.fxml '/p/W.java'");
  // The cd line is left out on purpose: each echo is replaced by itself, not as part of a block of
  // three.
  EXPECT_EQ(rewriteCommandEchoes(lines[0] + "\n" + lines[2] + "\n", rewrites),
            "@正在编译现行子程序>\n@开始运行被调试程序>>>\n");
}
