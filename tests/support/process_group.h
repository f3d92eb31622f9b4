// Process groups seen from a test: whether one has ended, and which
// processes are in it now.
#pragma once

#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// True when no process of the process group is left.
inline bool groupIsGone(int group) { return ::kill(-group, 0) != 0 && errno == ESRCH; }

// The command names of the processes now in the process group, from /proc.
inline std::vector<std::string> groupMembers(int group) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end;
       it.increment(error)) {
    std::ifstream stat(it->path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (name) state parent group ...": the name may hold spaces and ')'.
    size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    long parent = 0, processGroup = 0;
    if (rest >> state >> parent >> processGroup && processGroup == group)
      names.push_back(line.substr(open + 1, close - open - 1));
  }
  return names;
}

}  // namespace testing_support
