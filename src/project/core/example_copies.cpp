/*
 * Lists the dialect files of a folder, and copies one by trying numbered folders in turn until it
 * meets an identical copy or a free place.
 */
#include "project/core/example_copies.h"

#include <algorithm>
#include <filesystem>

#include "common/core/source_file.h"

namespace tovaro {

namespace fs = std::filesystem;

const char* const kExampleCopyFolder = "Tovaro示例";

std::vector<std::string> listExamples(const std::string& folder) {
  std::vector<std::string> examples;
  std::error_code error;
  // Errors land in `error` instead of being thrown: a folder that cannot be opened gives an empty
  // list, and a walk that fails midway keeps what it found.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (isDialectFile(it->path().string()) && it->is_regular_file(error))
      examples.push_back(it->path().string());
  std::sort(examples.begin(), examples.end(), [](const std::string& a, const std::string& b) {
    return fs::path(a).filename() < fs::path(b).filename();
  });
  return examples;
}

std::string copyExample(const std::string& example, const std::string& documents) {
  auto bytes = readFileBytes(example);
  if (!bytes || documents.empty()) return "";
  std::string name = fs::path(example).filename().string();
  for (int n = 1; n < 100; ++n) {
    // n = 1 gives the plain folder name and n = 2 adds " (2)"; the search gives up after n = 99.
    std::string folder =
        documents + "/" + kExampleCopyFolder + (n == 1 ? "" : " (" + std::to_string(n) + ")");
    std::string copy = folder + "/" + name;
    auto existing = readFileBytes(copy);
    if (existing) {
      if (*existing == *bytes) return copy;
      continue;  // the user's edits stay
    }
    std::error_code error;
    if (fs::exists(copy, error)) continue;  // there but unreadable: leave it
    fs::create_directories(folder, error);
    // A failed write ends the search, so no further folders are made.
    return writeFileAtomic(copy, *bytes) ? copy : "";
  }
  return "";
}

}  // namespace tovaro
