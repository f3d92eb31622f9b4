// The colour scheme file Color.cr: an INI file (section "ColorBox") whose
// values are read with the rules of GetPrivateProfileString. Qt-free.
#pragma once

#include <cstdint>
#include <string>

namespace tovaro {

// Windows colour value: red in the low byte, then green, then blue.
using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue) {
  return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The nineteen values of the scheme. Everything starts at zero: a key that is
// missing leaves its value black, size 0 or an empty font name.
struct ColourRecord {
  Colour keyword = 0;
  Colour type = 0;
  Colour function = 0;
  Colour propertyMethod = 0;
  Colour constant = 0;
  Colour number = 0;
  Colour text = 0;
  Colour preprocessor = 0;
  Colour comment = 0;
  Colour background = 0;
  Colour selectionFore = 0;
  Colour selectionBack = 0;
  Colour lineNumber = 0;
  Colour lineNumberBack = 0;
  Colour fold = 0;
  int fontSize = 0;
  std::string fontName;  // UTF-8
  Colour caret = 0;
  Colour defaultColour = 0;
};

// The value of `key` in `section` of INI text (UTF-8), as
// GetPrivateProfileString gives it: section and key names compare without
// regard to ASCII letter case, blanks around names and values are dropped,
// one pair of enclosing quotes is removed, lines starting with ';' are
// comments. A missing section or key gives the empty text.
std::string iniValue(const std::string& iniText, const std::string& section, const std::string& key);

// "R,G,B": three parts split at every comma, each read like atoi (leading
// blanks, optional sign, digits; anything else ends the number). Only
// exactly three parts change `colour`.
void readColourValue(const std::string& value, Colour& colour);

// Fills `record` from the bytes of a colour file, key by key in the order of
// the record. The file is GBK; a file that is valid UTF-8 is taken as it is.
void readColourScheme(const std::string& fileBytes, ColourRecord& record);

}  // namespace tovaro
