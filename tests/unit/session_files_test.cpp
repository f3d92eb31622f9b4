// The remembered files of the last session: written and read back, and what
// a damaged settings file yields.
#include "project/core/session_files.h"

#include <gtest/gtest.h>

using tovaro::SessionFile;

// The path comes last in an entry and the first colon ends the number, so further colons and
// digits in the path survive.
TEST(SessionFiles, ReadBackWhatWasWritten) {
  std::vector<SessionFile> files = {
      {"/home/u/演示/Hello.tq", 12, false},
      {"/tmp/a:b/7:X.java", 0, true},  // colons and digits inside the path
      {"/x y/Z.java", 99999, false},
  };
  EXPECT_EQ(tovaro::decodeSessionFiles(tovaro::encodeSessionFiles(files)), files);
}

// An entry is an optional star, digits, a colon and an absolute path. The eleven-digit number is
// more than a 32-bit int can hold and must drop the entry, not wrap around.
TEST(SessionFiles, DamagedEntriesAreSkipped) {
  struct Case {
    const char* entry;
    bool kept;
  };
  for (const Case& c : std::vector<Case>{{"3:/a.tq", true},
                                         {"*0:/a.tq", true},
                                         {"", false},
                                         {"/a.tq", false},
                                         {":/a.tq", false},
                                         {"*:/a.tq", false},
                                         {"x3:/a.tq", false},
                                         {"-1:/a.tq", false},
                                         {"12345678901:/a.tq", false},
                                         {"3:relative/a.tq", false},
                                         {"3:", false}}) {
    // Decoding each entry alone makes the size say whether that one was kept.
    EXPECT_EQ(tovaro::decodeSessionFiles({c.entry}).size(), c.kept ? 1u : 0u) << c.entry;
  }
}
