// Reading the umask never sets it: while it is set to something else (even
// for a moment), every file another thread of the IDE creates (the output
// reader, the compile server's start) would get those modes. This program
// sees every umask() call of the code under test: its own umask() stands in
// front of the C library's and counts them.
#include "common/core/process_umask.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "common/core/source_file.h"
#include "runner/core/compile_server_place.h"
#include "support/temp_folder.h"

namespace {
std::atomic<int> umaskCalls{0};
}

extern "C" mode_t umask(mode_t mask) {
  ++umaskCalls;
  return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace {

using namespace tovaro;

TEST(ProcessUmask, ReadWithoutSettingIt) {
  ::syscall(SYS_umask, 027);
  umaskCalls = 0;
  EXPECT_EQ(processUmask(), 027u);

  testing_support::TempFolder folder;
  std::string file = folder.file("new.tq");
  ASSERT_TRUE(writeFileAtomic(file, "text", nullptr));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // a new file gets the umask's modes

  EXPECT_NE(compileServerFingerprint("/jdk/bin/javac", "/work").find("umask=0027"), std::string::npos);
  EXPECT_EQ(umaskCalls.load(), 0);
  ::syscall(SYS_umask, 022);
}

}  // namespace
