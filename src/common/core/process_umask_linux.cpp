/*
 * Scans /proc/self/status for the mask and parses it as octal, so "Umask:" followed by 0022 gives
 * 022.
 */
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/core/process_umask.h"

namespace tovaro {

mode_t processUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("Umask:")) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  return 022;
}

}  // namespace tovaro
