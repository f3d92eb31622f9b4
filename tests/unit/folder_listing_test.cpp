/*
 * Checks the listing of a folder's direct contents and the path rules beside it. The listing tests
 * build a real tree in a temporary folder, links included, then compare exact results, so order
 * counts as well as content. The path rules work on strings alone and need no files on disk.
 */
#include "project/core/folder_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tovaro;

namespace {

class Folder : public ::testing::Test {
 protected:
  // Creates the parent folders first, because an ofstream does not create them and would fail
  // silently.
  void file(const std::string& name) {
    fs::create_directories((fs::path(root) / name).parent_path());
    std::ofstream(fs::path(root) / name) << "x";
  }
  testing_support::TempFolder temp;
  // Must stay declared after temp, whose path initializes it.
  std::string root = temp.path();
};

}  // namespace

TEST_F(Folder, ListsFoldersAndFilesApartSkippingDotFolders) {
  file("b.tq");
  file("A.java");
  file(".hidden.tq");
  file("sub/c.tq");
  file(".git/config");
  fs::create_directory(fs::path(root) / "empty");
  fs::create_symlink(root, fs::path(root) / "loop");                        // a link to a folder: not walked
  fs::create_symlink(fs::path(root) / "b.tq", fs::path(root) / "link.tq");  // a link to a file: a file

  // Folders come back as full paths, files below as bare names.
  EXPECT_EQ(listSubfolders(root), (std::vector<std::string>{root + "/empty", root + "/sub"}));
  EXPECT_EQ(listSubfolders(root + "/"), (std::vector<std::string>{root + "/empty", root + "/sub"}));
  int pumped = 0;
  // Byte order puts "." before capitals and capitals before small letters. The callback runs once
  // for each of the four files.
  EXPECT_EQ(listFiles(root, "*.*", [&] { ++pumped; }),
            (std::vector<std::string>{".hidden.tq", "A.java", "b.tq", "link.tq"}));
  EXPECT_EQ(pumped, 4);
  EXPECT_EQ(listFiles(root, "*.tq"), (std::vector<std::string>{".hidden.tq", "b.tq", "link.tq"}));
  EXPECT_TRUE(listFiles(root + "/missing", "*.*").empty());
  EXPECT_TRUE(listSubfolders(root + "/missing").empty());
}

TEST(FolderListing, PathRules) {
  EXPECT_EQ(fileNameFromPath("/a/b/c.tq"), "c.tq");
  EXPECT_EQ(fileNameFromPath("c.tq"), "c.tq");
  EXPECT_EQ(fileNameFromPath("/a/b/"), "");
  EXPECT_EQ(joinPath("/a", "b"), "/a/b");
  EXPECT_EQ(joinPath("/a/", "b"), "/a/b");

  struct Case {
    const char* path;
    bool source;
  };
  // The path counts as source when ".tq" or ".java" occurs anywhere in it, in either case, even in
  // a folder's name; hence "/p.tq/readme.txt" and "x.javascript" match.
  const Case cases[] = {{"/p/a.tq", true},
                        {"/p/B.JAVA", true},
                        {"/p/notes.TQ.txt", true},
                        {"/p.tq/readme.txt", true},
                        {"/p/readme.txt", false},
                        {"/p/a.t", false},
                        {"", false},
                        {"/p/x.javascript", true}};
  for (const Case& c : cases) EXPECT_EQ(isSourcePath(c.path), c.source) << c.path;
}
