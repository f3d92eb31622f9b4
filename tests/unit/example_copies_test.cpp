#include "project/core/example_copies.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/core/source_file.h"
#include "support/temp_folder.h"

using namespace tovaro;

TEST(ExampleCopies, ListsTheDialectExamplesByName) {
  testing_support::TempFolder root;
  root.write("ex/b.tq", "b");
  root.write("ex/a.tq", "a");
  root.write("ex/a.expected", "out");
  root.write("ex/sub.tq/c.tq", "nested");  // a folder named like a file
  EXPECT_EQ(listExamples(root.file("ex")),
            (std::vector<std::string>{root.file("ex/a.tq"), root.file("ex/b.tq")}));
  EXPECT_TRUE(listExamples(root.file("missing")).empty());
}

TEST(ExampleCopies, CopiesKeepTheNameAndNeverLoseTheUsersEdits) {
  testing_support::TempFolder root;
  std::string example = root.write("shipped/问候.tq", "\xC4\xE3\xBA\xC3");  // GBK bytes, copied as they are
  std::string documents = root.file("文档 folder");

  std::string first = copyExample(example, documents);
  EXPECT_EQ(first, documents + "/Tovaro示例/问候.tq");
  EXPECT_EQ(readFileBytes(first), readFileBytes(example));
  // Still identical: the same copy again.
  EXPECT_EQ(copyExample(example, documents), first);
  // Edited by the user: kept, and a fresh copy goes into the next folder.
  root.write("文档 folder/Tovaro示例/问候.tq", "my edits");
  std::string second = copyExample(example, documents);
  EXPECT_EQ(second, documents + "/Tovaro示例 (2)/问候.tq");
  EXPECT_EQ(readFileBytes(first), "my edits");
  EXPECT_EQ(readFileBytes(second), readFileBytes(example));
  // The shipped file is never touched; nothing to copy, nowhere to copy.
  EXPECT_EQ(readFileBytes(example), "\xC4\xE3\xBA\xC3");
  EXPECT_EQ(copyExample(root.file("shipped/none.tq"), documents), "");
  EXPECT_EQ(copyExample(example, ""), "");
}
