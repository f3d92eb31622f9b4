// Which colour file is read at start-up and which one the colour editor
// writes. In the run-directory layout both are Color.cr there. Installed, the
// shipped file is read-only: the colour editor writes the user's own copy in
// the config folder, which is read in its place from then on.
#pragma once

#include <string>

namespace tovaro {

extern const char* const kColourFileName;  // "Color.cr"

std::string colourFileToRead();
std::string colourFileToWrite();

}  // namespace tovaro
