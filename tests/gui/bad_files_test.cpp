// Files that cannot be opened or saved the usual way: each gives one line in
// the output pane, the tab keeps the user's text, and the file on disk holds
// either its old bytes or the new ones, never a mix. Failures that root (as in
// CI) cannot meet for real (an unreadable file, a full disk, a read-only
// folder) are injected at the failing step; where the test may mount a tiny
// file system, the full disk and the read-only folder are real as well.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "common/core/source_file.h"
#include "editor/document_text.h"
#include "gui_test_support.h"

using namespace testing_support;
using tovaro::FileStep;

namespace {

class BadFilesTest : public ::testing::Test {
 protected:
  void pressSave() { QTest::keyClick(window.component(), Qt::Key_S, Qt::ControlModifier); }
  bool modified() { return window.editor().send(QsciScintillaBase::SCI_GETMODIFY) != 0; }
  // Output lines that mention `path`.
  int linesAbout(const std::string& path) {
    int count = 0;
    for (const QString& line : window.output().split(QLatin1Char('\n')))
      count += line.contains(QString::fromStdString(path));
    return count;
  }
  int entries(const std::string& folderPath) {
    return static_cast<int>(std::distance(fs::directory_iterator(folderPath), fs::directory_iterator()));
  }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
};

// A tmpfs of a few KiB mounted on a fresh folder, when this process may mount.
class TinyFileSystem {
 public:
  explicit TinyFileSystem(const std::string& where) : where_(where) {
    fs::create_directories(where);
    mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=16k") == 0;
  }
  ~TinyFileSystem() {
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  bool makeReadOnly() {
    return ::mount("tmpfs", where_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=16k") == 0;
  }

 private:
  std::string where_;
  bool mounted_ = false;
};

}  // namespace

TEST_F(BadFilesTest, WhatCannotBeEditedIsNotOpenedAndSaysWhy) {
  std::string folderPath = folder.path() + "/project";
  fs::create_directory(folderPath);
  std::string folderNamedLikeSource = folder.path() + "/dir.tq";
  fs::create_directory(folderNamedLikeSource);
  std::string fifo = folder.file("pipe.tq");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Sparse: only its size is large.
  std::string huge = folder.write("huge.tq", "");
  fs::resize_file(huge, tovaro::FileOpener::kMaxFileBytes + 1);
  struct Case {
    std::string path;
    std::string reason;
  };
  const long long mib = 1024 * 1024;
  const std::string tooLarge = "文件太大（" + std::to_string(tovaro::FileOpener::kMaxFileBytes / mib + 1) +
                               " MiB，上限 " + std::to_string(tovaro::FileOpener::kMaxFileBytes / mib) +
                               " MiB），未打开。";
  const Case cases[] = {
      {folderPath, "这是文件夹，不是文件，未打开。"},
      {folderNamedLikeSource, "这是文件夹，不是文件，未打开。"},
      {fifo, "不是普通文件，未打开。"},
      {huge, tooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    window->onFileDropped(QString::fromStdString(c.path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return linesAbout(c.path) > 0; }, 2000))
        << window.output().toStdString();
    EXPECT_EQ(linesAbout(c.path), 1);
    EXPECT_TRUE(window.output().contains(QString::fromStdString(c.path + "：" + c.reason)))
        << window.output().toStdString();
    EXPECT_EQ(window.strip()->count(), 2) << "no tab opened";
  }
  EXPECT_TRUE(fs::is_directory(folderNamedLikeSource));
}

TEST_F(BadFilesTest, UnreadableAndBinaryFilesOpenReadOnlyAndAreNeverWritten) {
  const std::string binary = std::string(
                                 "\x7F"
                                 "ELF\x02\x01\x01\0\0\0",
                                 10) +
                             std::string(300, '\xFF');
  std::string unreadable = folder.write("secret.tq", "old text\r\n");
  std::string executable = folder.write("program.tq", binary);
  struct Case {
    std::string path;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {unreadable, "old text\r\n", "无法读取（没有权限），以只读方式打开，不会保存。"},
      {executable, binary, "文件含有零字节，以只读方式打开，不会保存。"},
  };
  int tabs = 2;
  // Root reads any file: the failed read is injected.
  tovaro::failNextFileStep(FileStep::Read, unreadable, EACCES);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(window.open({c.path}, ++tabs));
    EXPECT_EQ(linesAbout(c.path), 1);
    EXPECT_TRUE(window.output().contains(QString::fromStdString(c.path + "：" + c.reason)))
        << window.output().toStdString();
    EXPECT_TRUE(window.editor().readOnly());
    pressSave();
    EXPECT_EQ(readBytes(c.path), c.bytes);
    EXPECT_EQ(linesAbout(c.path), 2) << "the refused save is said once";
  }
}

TEST_F(BadFilesTest, FailedSavesKeepTheOldBytesAndTheTypedText) {
  const std::string old = "old text\r\n";
  const std::string typed(200, 'n');  // an injected full disk takes half of it
  struct Case {
    const char* name;
    FileStep step;
    int error;
    const char* reason;
  };
  const Case cases[] = {
      {"full.tq", FileStep::Write, ENOSPC, "磁盘空间不足"},
      {"readonly_folder.tq", FileStep::CreateTemporary, EACCES, "没有权限"},
      {"readonly_fs.tq", FileStep::CreateTemporary, EROFS, "文件系统只读"},
      {"rename.tq", FileStep::Rename, EIO, "磁盘读写出错"},
  };
  int tabs = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = folder.write(c.name, old);
    ASSERT_TRUE(window.open({path}, ++tabs));
    QTest::keyClicks(window.component(), typed.c_str());
    const std::string edited = window.text();
    tovaro::failNextFileStep(c.step, path, c.error);
    pressSave();
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(window.text(), edited) << "the tab keeps the user's text";
    EXPECT_TRUE(modified());
    EXPECT_TRUE(window.output().contains(QString::fromStdString("保存失败 " + path + "：" + c.reason + "。")))
        << window.output().toStdString();
    EXPECT_EQ(linesAbout(path), 1);
    EXPECT_EQ(entries(folder.path()), tabs - 2) << "no temporary file is left behind";
    // The next save, without the failure, writes the new bytes whole.
    pressSave();
    EXPECT_EQ(readBytes(path), edited);
    EXPECT_FALSE(modified());
  }
}

TEST_F(BadFilesTest, RealFullDiskAndReadOnlyFolder) {
  std::string where = folder.path() + "/tiny";
  TinyFileSystem tiny(where);
  if (!tiny.mounted()) GTEST_SKIP() << "cannot mount a file system here; the injected cases cover it";
  const std::string old = "old text\r\n";
  std::string path = where + "/a.tq";
  ASSERT_TRUE(tovaro::writeFileAtomic(path, old));
  ASSERT_TRUE(window.open({path}, 3));
  std::string typed;  // more than the file system holds
  while (typed.size() < 32 * 1024) typed += std::string(60, 'n') + "\r\n";
  setDocumentText(window.editor(), typed);
  pressSave();
  EXPECT_EQ(readBytes(path), old);
  EXPECT_TRUE(window.output().contains(QStringLiteral("磁盘空间不足"))) << window.output().toStdString();
  EXPECT_EQ(entries(where), 1);
  EXPECT_EQ(window.text(), typed);

  // Read-only for root too.
  std::string fits = "new\r\n";
  setDocumentText(window.editor(), fits);
  ASSERT_TRUE(tiny.makeReadOnly());
  pressSave();
  EXPECT_EQ(readBytes(path), old);
  EXPECT_TRUE(window.output().contains(QStringLiteral("文件系统只读"))) << window.output().toStdString();
  EXPECT_EQ(window.text(), fits);
}

TEST_F(BadFilesTest, FileDeletedWhileOpenIsWrittenAnewWithALine) {
  std::string path = folder.write("gone.tq", "old text\r\n");
  ASSERT_TRUE(window.open({path}, 3));
  QTest::keyClicks(window.component(), "kept");
  const std::string edited = window.text();
  fs::remove(path);
  window.settle();
  EXPECT_EQ(window.text(), edited) << "the tab keeps its text when the file goes";
  pressSave();
  EXPECT_EQ(readBytes(path), edited);
  EXPECT_EQ(linesAbout(path), 1);
  EXPECT_TRUE(
      window.output().contains(QString::fromStdString(path + " 已被删除，已按编辑器中的文本重新保存。")))
      << window.output().toStdString();

  // A file that never existed (a new name) is created without that line.
  std::string fresh = folder.file("fresh.tq");
  ASSERT_TRUE(window.open({fresh}, 4));
  QTest::keyClicks(window.component(), "x");
  pressSave();
  EXPECT_EQ(readBytes(fresh), "x");
  EXPECT_EQ(linesAbout(fresh), 0);
}
