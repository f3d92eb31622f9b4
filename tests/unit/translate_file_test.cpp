// Translating a source file into a build folder: the encoding is kept, the
// folder is made, and a source that cannot be used still gives an empty
// Java file.
#include "translate/translate_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/core/source_file.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tovaro;

using testing_support::TempFolder;

namespace {

// "主类 你好\r\n结束 主类" and its Java text, in GBK and in UTF-8.
const std::string kGbkSource = "\xD6\xF7\xC0\xE0 \xC4\xE3\xBA\xC3\r\n\xBD\xE1\xCA\xF8 \xD6\xF7\xC0\xE0";
// Holds the same text as kUtf8Java but with two bytes per Chinese character instead of three, so
// output written in the wrong encoding cannot compare equal.
const std::string kGbkJava = "public class \xC4\xE3\xBA\xC3 {\r\n}";
const std::string kUtf8Source = "主类 你好\r\n结束 主类";
const std::string kUtf8Java = "public class 你好 {\r\n}";

}  // namespace

// The text ".tq" goes wherever it stands, not just at the end: "my.tqx.tq" loses it twice and
// leaves "myx". A name without it comes back whole, extension included.
TEST(ClassNameFromFileName, RemovesEveryTq) {
  EXPECT_EQ(classNameFromFileName("Hello.tq"), "Hello");
  EXPECT_EQ(classNameFromFileName("a.tq.tq"), "a");
  EXPECT_EQ(classNameFromFileName("my.tqx.tq"), "myx");
  EXPECT_EQ(classNameFromFileName("Hello.java"), "Hello.java");
}

TEST(TranslateFileIntoFolder, WritesInTheSourcesEncodingAndMakesTheFolder) {
  struct Case {
    const char* name;
    std::string source;
    TextEncoding encoding;
    std::string java;
  };
  for (const Case& c : {Case{"GBK", kGbkSource, TextEncoding::Gbk, kGbkJava},
                        Case{"UTF-8", kUtf8Source, TextEncoding::Utf8, kUtf8Java}}) {
    // A new folder for each case, so the second cannot pass on what the first one made or wrote.
    TempFolder temp;
    ASSERT_TRUE(writeFileAtomic(temp.file("你好.tq"), c.source));
    // Two levels, neither of which exists yet, so the call has to make both.
    const std::string folder = temp.file("run/win");

    FolderTranslation result = translateFileIntoFolder(temp.file("你好.tq"), "你好", folder);

    EXPECT_TRUE(result.source.ok()) << c.name;
    EXPECT_EQ(result.source.encoding, c.encoding) << c.name;
    // The text in the result is UTF-8 for both cases; the source's encoding shows only in the
    // bytes of the written file, compared below.
    EXPECT_EQ(result.source.java, kUtf8Java) << c.name;
    EXPECT_TRUE(result.written) << c.name;
    EXPECT_EQ(result.javaPath, folder + "/你好.java") << c.name;
    EXPECT_EQ(readFileBytes(result.javaPath), c.java) << c.name;
  }
}

TEST(TranslateFileIntoFolder, UnusableSourceGivesAnEmptyJavaFile) {
  TempFolder temp;
  // The length is given because the string would otherwise end before the zero byte: two
  // characters of three bytes each, plus the zero, make 7.
  ASSERT_TRUE(writeFileAtomic(temp.file("zero.tq"), std::string("主类\0", 7)));
  ASSERT_TRUE(writeFileAtomic(temp.file("old.java"), "stale"));
  struct Case {
    const char* source;
    bool read;
    bool decoded;
  };
  for (const Case& c : {Case{"missing.tq", false, false}, Case{"zero.tq", true, false}}) {
    FolderTranslation result = translateFileIntoFolder(temp.file(c.source), "old", temp.path());
    EXPECT_EQ(result.source.read, c.read) << c.source;
    EXPECT_EQ(result.source.decoded, c.decoded) << c.source;
    EXPECT_FALSE(result.source.problem.empty()) << c.source;
    // This flag speaks of the Java file alone, so it holds even when the source was not read or
    // decoded.
    EXPECT_TRUE(result.written) << c.source;
    EXPECT_EQ(readFileBytes(temp.file("old.java")), "") << c.source;  // the earlier file is replaced
    // Puts old content back, so that the next case again has something to replace.
    ASSERT_TRUE(writeFileAtomic(temp.file("old.java"), "stale"));
  }
}
