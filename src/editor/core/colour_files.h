// The colour files: the shipped schemes, the one the user chose (remembered
// in the config folder), which file is read at start-up and which one the
// colour editor writes. In the run-directory layout both are the scheme's
// file there. Installed, the shipped files are read-only: the colour editor
// writes the user's own copy in the config folder, which is read in its
// place from then on. Every scheme file has the format of Color.cr.
#pragma once

#include <string>
#include <vector>

#include "editor/core/colour_scheme.h"

namespace tovaro {

struct ColourSchemeFile {
  std::string name;      // shown in the menu
  std::string fileName;  // "Color.cr", "Dark.cr"
  // The current line's background, which the colour file does not hold: the
  // light scheme keeps the fixed colour, a dark one needs a dark line.
  Colour caretLineBack;
  bool dark = false;  // the window around the editor goes dark with it
};

// The light scheme (Color.cr) first: it is the default.
const std::vector<ColourSchemeFile>& colourSchemes();
// The scheme of that file name; the light one for any other name.
const ColourSchemeFile& colourSchemeOf(const std::string& fileName);

// The file name of the chosen scheme (the light one until one is chosen).
std::string chosenColourFile();
// Remembers the choice; false when it could not be written.
bool chooseColourFile(const std::string& fileName);

std::string colourFileToRead(const std::string& fileName = chosenColourFile());
std::string colourFileToWrite(const std::string& fileName = chosenColourFile());

}  // namespace tovaro
