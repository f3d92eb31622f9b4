// Recovery copies on disk: the file format round-trips any path and text,
// anything that is not a whole copy is rejected, and the store keeps one
// private copy per source path.
#include "project/core/recovery_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_folder.h"

using namespace tovaro;

// The cases aim at a format that would split on line ends: a path with a line break in it, an
// empty text, and a text whose first line ends in a number.
TEST(RecoveryCopyFormat, RoundTripsAnyPathAndText) {
  struct Case {
    std::string path, text;
    TextEncoding encoding;
  };
  for (const Case& c : std::vector<Case>{
           {"/tmp/a.tq", "主类 甲\r\n  x\r\n", TextEncoding::Gbk},
           {"/tmp/名 字/line\nbreak.java", "", TextEncoding::Utf8},
           {"/p", "text 12\nends without a line end", TextEncoding::Gbk},
       }) {
    RecoveryCopy copy{c.path, c.encoding, c.text, 4242};
    auto back = decodeRecoveryCopy(encodeRecoveryCopy(copy));
    ASSERT_TRUE(back) << c.path;
    EXPECT_EQ(back->sourcePath, c.path);
    EXPECT_EQ(back->utf8, c.text);
    EXPECT_EQ(back->encoding, c.encoding);
    EXPECT_EQ(back->writerPid, 4242);
  }
}

// One byte less and one byte more both fail, so the decoder has to account for the exact length
// and not just read as far as it can.
TEST(RecoveryCopyFormat, RejectsAnythingButAWholeCopy) {
  std::string whole = encodeRecoveryCopy({"/tmp/a.tq", TextEncoding::Gbk, "abc\r\n", 1});
  for (const std::string& bytes : {
           std::string(), whole.substr(0, whole.size() - 1),       // truncated
           whole + "x",                                            // trailing bytes
           "OTHER" + whole.substr(6),                              // another format
           encodeRecoveryCopy({"", TextEncoding::Gbk, "abc", 1}),  // no path
       })
    EXPECT_FALSE(decodeRecoveryCopy(bytes)) << bytes;
}

TEST(RecoveryStore, KeepsOnePrivateCopyPerPath) {
  testing_support::TempFolder temp;
  RecoveryStore store(temp.file("data/tovaro/recovery"));
  ASSERT_TRUE(store.write({"/x/b.tq", TextEncoding::Gbk, "old", 1}));
  ASSERT_TRUE(store.write({"/x/b.tq", TextEncoding::Gbk, "new", 1}));
  ASSERT_TRUE(store.write({"/x/a.tq", TextEncoding::Utf8, "中", 1}));
  temp.write("data/tovaro/recovery/foreign.recovery", "not a copy");

  std::vector<RecoveryCopy> copies = store.list();
  // Three writes for two paths give two copies, and the foreign file is skipped although its name
  // has the right ending. The list puts a before b, so its order is not that of writing.
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].sourcePath, "/x/a.tq");
  EXPECT_EQ(copies[1].utf8, "new");
  struct stat st {};
  ASSERT_EQ(::stat(store.folder().c_str(), &st), 0);
  // The copies hold the user's unsaved text, so only the owner may enter the folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  store.remove("/x/b.tq");
  ASSERT_EQ(store.list().size(), 1u);
  EXPECT_EQ(store.list()[0].sourcePath, "/x/a.tq");
}

// The process's own copies do not count as another's. Pid 1 usually belongs to root, where a kill
// probe by an ordinary user fails with EPERM, yet it must count as running. Pid 0 must be ruled
// out beforehand, because kill takes it as the caller's own process group and would succeed.
TEST(RecoveryStore, OnlyAnotherRunningInstanceKeepsItsCopies) {
  EXPECT_FALSE(writtenByOtherLiveProcess({"/a", TextEncoding::Gbk, "", static_cast<long>(::getpid())}));
  EXPECT_TRUE(writtenByOtherLiveProcess({"/a", TextEncoding::Gbk, "", 1}));  // init runs
  EXPECT_FALSE(writtenByOtherLiveProcess({"/a", TextEncoding::Gbk, "", 0}));
}

TEST(RecoveryStore, FolderFollowsXdgDataHome) {
  ::setenv("XDG_DATA_HOME", "/d", 1);
  EXPECT_EQ(defaultRecoveryFolder(), "/d/tovaro/recovery");
  ::setenv("XDG_DATA_HOME", "relative", 1);
  ::setenv("HOME", "/h", 1);
  // A relative XDG_DATA_HOME is ignored as if unset, so the folder does not depend on the working
  // directory.
  EXPECT_EQ(defaultRecoveryFolder(), "/h/.local/share/tovaro/recovery");
}
