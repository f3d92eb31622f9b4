// The run directory: the folder that holds the executable. Every data path
// of the program is the run directory followed by a fixed relative path.
#pragma once

#include <string>

namespace tovaro {

// Without a trailing slash.
const std::string& runDirectory();
// Tests and tools point the program at another folder.
void setRunDirectory(const std::string& folder);
// runDirectory() + "/" + relative.
std::string runPath(const std::string& relative);

}  // namespace tovaro
