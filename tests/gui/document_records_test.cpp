// Every record kept per document (the deferred rest of a long document, the
// names gathered for completion, the run lock's flags) goes when its tab
// closes: opening and closing a long file again and again keeps the
// program's memory flat.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "assist/code_completion.h"
#include "editor/document_state.h"
#include "editor/editor_registry.h"
#include "gui_test_support.h"

using namespace testing_support;

// Freed memory is reused at once under the address sanitizer too, so the
// resident size shows what is kept rather than what waits in quarantine.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "quarantine_size_mb=0";
}

namespace {

size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// Between the rounds a small file opens and stays open: its document may
// take the handle the closed long one had, which must not bring the long
// one's records back to it.
TEST(DocumentRecords, ClosingALongFileAgainAndAgainKeepsMemoryFlat) {
  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
  std::string text = "public class Long {\r\n";
  for (int i = 0; i < 120000; ++i)
    text += "  int value" + std::to_string(i) + " = " + std::to_string(i) + ";\r\n";
  std::string path = folder.write("Long.java", text + "}\r\n");  // about 3 MB, most of it deferred

  auto* entry = tovaro::editorEntry(window.editor());
  ASSERT_NE(entry, nullptr);
  size_t warm = 0;
  int tabs = 2;  // tab 0 and the notice tab
  for (int round = 1; round <= 20; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(window.open({path}, tabs + 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tovaro::documentsWithDeferredRest() != 0; }, 10000));
    QTest::keyClick(window.component(), Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.strip()->count() == tabs; }, 10000));
    EXPECT_EQ(tovaro::documentsWithDeferredRest(), 0u);
    std::string small = folder.write("Small" + std::to_string(round) + ".java", "class Small {}\r\n");
    ASSERT_TRUE(window.open({small}, ++tabs));
    window.settle();
    EXPECT_EQ(tovaro::documentsWithDeferredRest(), 0u);
    EXPECT_EQ(window.text(), "class Small {}\r\n");
    // The open small files' documents, and the empty one shown when none was open.
    EXPECT_LE(window->completion().documentsWithNames(), static_cast<size_t>(round) + 1);
    if (round == 2) warm = residentBytes();  // after the first rounds' one-time growth
  }
  size_t grown = residentBytes() > warm ? residentBytes() - warm : 0;
  // A long file's records kept per round would add its 3 MB each time (54 MB
  // over the rounds); what is left is the allocator's and the sanitizer's
  // own growth, which reached 9.8 MB on a busy machine.
  EXPECT_LT(grown, 16u << 20) << "resident size grew by " << grown << " bytes over 18 rounds";
}

}  // namespace
