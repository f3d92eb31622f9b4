// The shipped examples and the user's copies of them. An example opens as a
// copy in the user's documents folder, never as the shipped file, with its
// file name kept (a dialect file's name is its class name).
#pragma once

#include <string>
#include <vector>

namespace tovaro {

extern const char* const kExampleCopyFolder;  // "Tovaro示例"

// The "*.tq" files of `folder`, full paths, sorted by file name.
std::vector<std::string> listExamples(const std::string& folder);

// Copies `example` into `documents`/Tovaro示例/ and returns the copy's path.
// A copy there that is still identical is reused; one the user changed is
// kept, and the next free folder "Tovaro示例 (2)", "(3)"… takes the fresh
// copy. "" when the example cannot be read or no copy can be written.
std::string copyExample(const std::string& example, const std::string& documents);

}  // namespace tovaro
