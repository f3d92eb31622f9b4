/*
 * Reading starts from the path that writing would use and falls back to the data folder's file
 * when no regular file is found there.
 */
#include "editor/colour_files.h"

#include <filesystem>

#include "common/data_folders.h"

namespace tovaro {

const char* const kColourFileName = "Color.cr";

std::string colourFileToRead() {
  std::string own = colourFileToWrite();
  std::error_code ignored;
  return std::filesystem::is_regular_file(own, ignored) ? own : dataPath(kColourFileName);
}

std::string colourFileToWrite() {
  DataLayout layout = dataLayout();
  return (layout.installed ? layout.config : layout.data) + "/" + kColourFileName;
}

}  // namespace tovaro
