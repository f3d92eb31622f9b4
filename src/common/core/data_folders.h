// Where the program's files are. Two layouts:
// - the run directory (a build folder, or an unpacked copy): the data
//   (Color.cr, libs/, examples/) lies beside the program, and the files the
//   program writes (win/, 临时项目/, an edited colour file) go there too;
// - installed (`cmake --install`): the program in P/bin, its data in
//   P/share/tovaro, read-only; what it writes goes to the user's own folders
//   ($XDG_DATA_HOME/tovaro, the colour file to $XDG_CONFIG_HOME/tovaro).
// Settings always live in $XDG_CONFIG_HOME/tovaro.
#pragma once

#include <string>

namespace tovaro {

struct DataLayout {
  bool installed = false;
  std::string data;      // read-only data
  std::string writable;  // build folder, default project folder
  std::string config;    // settings, the user's colour files
};

// Pure: the layout for a run directory. Empty XDG values stand for unset
// ones (then `home`/.local/share and `home`/.config).
DataLayout planDataLayout(const std::string& runDir, const std::string& xdgDataHome,
                          const std::string& xdgConfigHome, const std::string& home);
// The layout for the current run directory and environment.
DataLayout dataLayout();

// dataLayout().data / writable / config + "/" + relative.
std::string dataPath(const std::string& relative);
std::string writablePath(const std::string& relative);
std::string configPath(const std::string& relative);

}  // namespace tovaro
