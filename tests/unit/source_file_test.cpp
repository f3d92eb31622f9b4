#include "common/core/source_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/core/file_errors.h"
#include "common/core/texts.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tovaro;

using testing_support::TempFolder;

namespace {

// "主类 你好\r\n" in GBK, and a GB18030-only character (U+20000, 𠀀) in its
// four-byte form.
const std::string kGbkLine = "\xD6\xF7\xC0\xE0 \xC4\xE3\xBA\xC3\r\n";
const std::string kGb18030Only = "\x95\x32\x82\x36";

}  // namespace

TEST(Texts, ConversionsBothWays) {
  EXPECT_EQ(gbkToUtf8(kGbkLine), "主类 你好\r\n");
  EXPECT_EQ(utf8ToGbk("主类 你好\r\n"), kGbkLine);
  EXPECT_EQ(gbkToUtf8(kGb18030Only), "\xF0\xA0\x80\x80");
  EXPECT_EQ(utf8ToGbk("\xF0\xA0\x80\x80"), kGb18030Only);
  EXPECT_EQ(gbkToUtf8("\xFF\xFF"), "");         // undecodable gives an empty text
  EXPECT_FALSE(decodeGbk("\xD6").has_value());  // truncated character
}

TEST(Texts, Utf8Validation) {
  EXPECT_TRUE(isValidUtf8("abc 主类"));
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(isValidUtf8("\xE4\xB8"));      // truncated
  EXPECT_FALSE(isValidUtf8(kGbkLine));
}

// One answer wherever the program asks whether a file is in the dialect: the
// name ends in ".tq" in any letter case; ".tq" elsewhere in the name is not enough.
TEST(SourceFile, DialectFilesEndInTqInAnyCase) {
  const std::pair<const char*, bool> cases[] = {
      {"Hello.tq", true},       {"/p/示例/Hello.TQ", true}, {"a.Tq", true},     {"Hello.java", false},
      {"Hello.tq.java", false}, {"Hello.tqx", false},       {"Hellotq", false}, {"/p/a.tq/Hello.java", false},
  };
  for (const auto& [path, dialect] : cases) EXPECT_EQ(isDialectFile(path), dialect) << path;
}

// Opening and saving without an edit changes no byte; an edit changes only
// its own bytes.
TEST(SourceFile, RoundTripKeepsEveryByte) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"gbk-crlf", kGbkLine + "\t\xBD\xE1\xCA\xF8 \xD6\xF7\xC0\xE0\t", TextEncoding::Gbk},
      {"gbk-lf", "\xD6\xF7\xC0\xE0\n\xD5\xFB\xCA\xFD\xD0\xCD\n", TextEncoding::Gbk},
      {"gb18030-only", "a" + kGb18030Only + "b\r\n", TextEncoding::Gbk},
      {"utf8-crlf", "主类 你好\r\n结束 主类", TextEncoding::Utf8},
      {"utf8-lf", "主类 你好\n\t结束 主类\n", TextEncoding::Utf8},
      {"ascii", "class A {}\r\n", TextEncoding::Gbk},
      {"empty", "", TextEncoding::Gbk},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = folder.file(c.name);
    ASSERT_TRUE(writeFileAtomic(path, c.bytes));
    SourceText text = readSourceFile(path);
    ASSERT_TRUE(text.readable);
    ASSERT_FALSE(text.readOnly);
    EXPECT_EQ(text.encoding, c.encoding);
    ASSERT_TRUE(writeSourceFile(path, text.utf8, text.encoding));
    EXPECT_EQ(readFileBytes(path), c.bytes);
    // An edit at the end adds exactly the edit's bytes.
    ASSERT_TRUE(writeSourceFile(path, text.utf8 + "新", text.encoding));
    std::string added = c.encoding == TextEncoding::Utf8 ? "新" : "\xD0\xC2";
    EXPECT_EQ(readFileBytes(path), c.bytes + added);
  }
}

TEST(SourceFile, ZeroOrUndecodableBytesAreReadOnly) {
  const std::string cases[] = {std::string("ab\0cd", 5), "\xFF\xFE\xFF", "a\x80"};
  for (const std::string& bytes : cases) {
    SourceText text = decodeSourceBytes(bytes);
    EXPECT_TRUE(text.readable);
    EXPECT_TRUE(text.readOnly);
    EXPECT_FALSE(text.problem.empty());
  }
  EXPECT_FALSE(readSourceFile("/nonexistent/x.tq").readable);
}

TEST(SourceFile, FailedSaveLeavesOldFileWhole) {
  TempFolder folder;
  std::string path = folder.file("a.tq");
  ASSERT_TRUE(writeFileAtomic(path, "old"));
  // Invalid UTF-8 cannot be encoded: nothing is written.
  EXPECT_FALSE(writeSourceFile(path, "\xC0", TextEncoding::Utf8));
  EXPECT_EQ(readFileBytes(path), "old");
  // A folder that cannot be written to: the rename never happens.
  if (::geteuid() != 0) {
    ::chmod(folder.path().c_str(), 0500);
    EXPECT_FALSE(writeFileAtomic(path, "new"));
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(readFileBytes(path), "old");
  }
  // A target that is a folder is refused, and no temporary file is left.
  fs::create_directory(folder.file("dir"));
  EXPECT_FALSE(writeFileAtomic(folder.file("dir"), "x"));
  int entries = 0;
  for (auto& e : fs::directory_iterator(folder.path())) entries += e.exists();
  EXPECT_EQ(entries, 2);
}

TEST(SourceFile, SaveKeepsPermissions) {
  TempFolder folder;
  std::string path = folder.file("run.sh");
  ASSERT_TRUE(writeFileAtomic(path, "a"));
  ::chmod(path.c_str(), 0755);
  ASSERT_TRUE(writeFileAtomic(path, "b"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
}

// Saving through a symbolic link writes the file it names and keeps the link;
// a dangling link is an error, not a new regular file in its place.
TEST(SourceFile, SaveThroughALinkKeepsTheLink) {
  TempFolder folder;
  std::string target = folder.write("real/a.tq", "old");
  std::string link = folder.file("link.tq");
  fs::create_symlink(target, link);
  ASSERT_TRUE(writeFileAtomic(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFileBytes(target).value_or(""), "new");

  std::string dangling = folder.file("dangling.tq");
  fs::create_symlink(folder.file("missing/b.tq"), dangling);
  int error = 0;
  EXPECT_FALSE(writeFileAtomic(dangling, "x", &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_TRUE(fs::is_symlink(dangling));
}

// Each failing step gives its own errno, and the target keeps its old bytes
// with no temporary file left beside it.
TEST(SourceFile, FailuresSayWhichErrorHappened) {
  TempFolder folder;
  std::string path = folder.file("a.tq");
  ASSERT_TRUE(writeFileAtomic(path, "old"));
  struct Case {
    FileStep step;
    int error;
  };
  const Case cases[] = {
      {FileStep::CreateTemporary, EROFS}, {FileStep::Write, ENOSPC}, {FileStep::Rename, EIO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    failNextFileStep(c.step, path, c.error);
    int error = 0;
    EXPECT_FALSE(writeSourceFile(path, std::string(1000, 'n'), TextEncoding::Gbk, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(readFileBytes(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  }
  int error = 0;
  EXPECT_FALSE(writeSourceFile(path, "\xC0", TextEncoding::Utf8, &error));
  EXPECT_EQ(error, EILSEQ);
  EXPECT_FALSE(writeFileAtomic(folder.file("missing/a.tq"), "x", &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_TRUE(writeFileAtomic(path, "new", &error)) << "an injected failure happens once";
  EXPECT_EQ(readFileBytes(path), "new");

  // Reading: a folder, a FIFO (which must not block) and a missing file.
  std::string fifo = folder.file("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::string, int> unreadable[] = {
      {folder.path(), EISDIR}, {fifo, EINVAL}, {folder.file("none"), ENOENT}};
  for (const auto& [what, expected] : unreadable) {
    EXPECT_FALSE(readFileBytes(what, &error).has_value()) << what;
    EXPECT_EQ(error, expected) << what;
  }
  failNextFileStep(FileStep::Read, path, EACCES);
  EXPECT_FALSE(readFileBytes(path, &error).has_value());
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(fileErrorText(ENOSPC), "磁盘空间不足");
  EXPECT_EQ(fileErrorText(EACCES), "没有权限");
}
