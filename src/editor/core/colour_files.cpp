/*
 * Stores the chosen scheme's file name in a small config file and turns such a name into the paths
 * to read and write. The name passes through colourSchemeOf() both when stored and when loaded, so
 * an unknown one becomes the default scheme.
 */
#include "editor/core/colour_files.h"

#include <filesystem>

#include "common/core/data_folders.h"
#include "common/core/source_file.h"

namespace tovaro {
namespace {

// One line: the chosen scheme's file name.
const char* const kChoiceFile = "colour-scheme";

}  // namespace

const std::vector<ColourSchemeFile>& colourSchemes() {
  static const std::vector<ColourSchemeFile> schemes = {
      {"浅色", "Color.cr", rgb(224, 227, 230), false},
      {"深色", "Dark.cr", rgb(40, 42, 47), true},
  };
  return schemes;
}

const ColourSchemeFile& colourSchemeOf(const std::string& fileName) {
  for (const auto& scheme : colourSchemes())
    if (scheme.fileName == fileName) return scheme;
  // Relies on the list's order: the default scheme has to stay first.
  return colourSchemes().front();
}

std::string chosenColourFile() {
  // chooseColourFile() ends the name with a line feed; left on, "Dark.cr\n" would match no scheme
  // and the default would be returned.
  std::string text = readFileBytes(configPath(kChoiceFile)).value_or("");
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return colourSchemeOf(text).fileName;
}

bool chooseColourFile(const std::string& fileName) {
  std::string path = configPath(kChoiceFile);
  std::error_code ignored;
  // A folder that cannot be created shows up as a failed write, and so as false.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return writeFileAtomic(path, colourSchemeOf(fileName).fileName + "\n");
}

std::string colourFileToRead(const std::string& fileName) {
  std::string own = colourFileToWrite(fileName);
  std::error_code ignored;
  return std::filesystem::is_regular_file(own, ignored) ? own : dataPath(fileName);
}

std::string colourFileToWrite(const std::string& fileName) {
  DataLayout layout = dataLayout();
  return (layout.installed ? layout.config : layout.data) + "/" + fileName;
}

}  // namespace tovaro
