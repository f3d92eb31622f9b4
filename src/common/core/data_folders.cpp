/*
 * Decides where data, written files and settings live, using the presence of Color.cr as the sign
 * of a data folder. dataLayout feeds the run directory and the environment into planDataLayout,
 * and the three path functions each take one field of the result. Nothing is cached, so a changed
 * run directory or variable counts from the next call.
 */
#include "common/core/data_folders.h"

#include <cstdlib>
#include <filesystem>

#include "common/core/run_directory.h"

namespace tovaro {
namespace {

namespace fs = std::filesystem;

bool holdsData(const fs::path& folder) {
  std::error_code ignored;
  return fs::is_regular_file(folder / "Color.cr", ignored);
}

std::string userFolder(const std::string& xdg, const std::string& home, const char* fallback) {
  // The XDG rules ignore a relative value.
  if (!xdg.empty() && xdg[0] == '/') return xdg + "/tovaro";
  return home + "/" + fallback + "/tovaro";
}

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DataLayout planDataLayout(const std::string& runDir, const std::string& xdgDataHome,
                          const std::string& xdgConfigHome, const std::string& home) {
  DataLayout layout;
  layout.data = layout.writable = runDir;
  layout.config = userFolder(xdgConfigHome, home, ".config");
  // Data beside the program wins over an installed copy; when neither place holds any, the run
  // directory is still the answer.
  if (holdsData(runDir)) return layout;
  // For /usr/bin this gives /usr/share/tovaro; the ".." is resolved on the text alone, without
  // following links.
  fs::path share = (fs::path(runDir) / ".." / "share" / "tovaro").lexically_normal();
  if (!holdsData(share)) return layout;
  layout.installed = true;
  layout.data = share.string();
  layout.writable = userFolder(xdgDataHome, home, ".local/share");
  return layout;
}

DataLayout dataLayout() {
  return planDataLayout(runDirectory(), env("XDG_DATA_HOME"), env("XDG_CONFIG_HOME"), env("HOME"));
}

std::string dataPath(const std::string& relative) { return dataLayout().data + "/" + relative; }
std::string writablePath(const std::string& relative) {
  DataLayout layout = dataLayout();
  // The user's folder may not exist yet; the run directory always does.
  std::error_code ignored;
  if (layout.installed) fs::create_directories(layout.writable, ignored);
  return layout.writable + "/" + relative;
}
std::string configPath(const std::string& relative) { return dataLayout().config + "/" + relative; }

}  // namespace tovaro
