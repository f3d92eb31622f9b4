#include "editor/core/colour_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "common/core/data_folders.h"
#include "common/core/run_directory.h"
#include "common/core/source_file.h"
#include "support/temp_folder.h"

using namespace tovaro;

namespace {

// WCAG contrast ratio of two Windows colour values (1 to 21).
double contrast(Colour a, Colour b) {
  auto luminance = [](Colour c) {
    auto channel = [](unsigned v) {
      double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) +
           0.0722 * channel((c >> 16) & 0xFF);
  };
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ColourRecord shipped(const char* name) {
  ColourRecord record;
  readColourScheme(readFileBytes(std::string(TOVARO_SOURCE_DIR "/data/") + name).value_or(""), record);
  return record;
}

}  // namespace

// Every text style of the dark scheme is readable on the background and on
// the current line (4.5:1, the usual rule for text); line numbers on their
// margin and selected text on the selection too; the caret and the fold
// markers stand out (3:1, the rule for graphics).
TEST(ColourFiles, TheDarkSchemeIsReadable) {
  const ColourSchemeFile& scheme = colourSchemeOf("Dark.cr");
  ASSERT_EQ(scheme.fileName, "Dark.cr");
  ColourRecord r = shipped("Dark.cr");
  ASSERT_EQ(r.fontSize, 11);
  const Colour texts[] = {r.keyword, r.type, r.function,     r.propertyMethod, r.constant,
                          r.number,  r.text, r.preprocessor, r.comment,        r.defaultColour};
  for (Colour text : texts) {
    EXPECT_GE(contrast(text, r.background), 4.5) << std::hex << text;
    EXPECT_GE(contrast(text, scheme.caretLineBack), 4.5) << std::hex << text;
  }
  EXPECT_GE(contrast(r.lineNumber, r.lineNumberBack), 4.5);
  EXPECT_GE(contrast(r.selectionFore, r.selectionBack), 4.5);
  EXPECT_GE(contrast(r.caret, r.background), 3.0);
  EXPECT_GE(contrast(r.fold, r.lineNumberBack), 3.0);
  // The light scheme is the default and keeps the fixed current-line colour.
  EXPECT_EQ(colourSchemes().front().fileName, "Color.cr");
  EXPECT_EQ(colourSchemes().front().caretLineBack, rgb(224, 227, 230));
}

TEST(ColourFiles, ChoiceIsRememberedAndTheUsersCopyWinsWhenInstalled) {
  testing_support::TempFolder root;
  ::setenv("XDG_CONFIG_HOME", root.file("config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", root.file("data").c_str(), 1);

  // Installed layout: shipped files in P/share/tovaro.
  root.write("p/share/tovaro/Color.cr", "light");
  root.write("p/share/tovaro/Dark.cr", "dark");
  std::filesystem::create_directories(root.file("p/bin"));
  setRunDirectory(root.file("p/bin"));

  EXPECT_EQ(chosenColourFile(), "Color.cr");
  EXPECT_EQ(colourFileToRead(), root.file("p/share/tovaro/Color.cr"));
  ASSERT_TRUE(chooseColourFile("Dark.cr"));
  EXPECT_EQ(readFileBytes(root.file("config/tovaro/colour-scheme")), "Dark.cr\n");
  EXPECT_EQ(chosenColourFile(), "Dark.cr");
  EXPECT_EQ(colourFileToRead(), root.file("p/share/tovaro/Dark.cr"));
  // The colour editor writes the user's copy, which is read from then on.
  EXPECT_EQ(colourFileToWrite(), root.file("config/tovaro/Dark.cr"));
  root.write("config/tovaro/Dark.cr", "edited");
  EXPECT_EQ(colourFileToRead(), root.file("config/tovaro/Dark.cr"));

  // An unknown or damaged choice falls back to the light scheme.
  root.write("config/tovaro/colour-scheme", "../../etc/passwd\n");
  EXPECT_EQ(chosenColourFile(), "Color.cr");
  ASSERT_TRUE(chooseColourFile("Other.cr"));
  EXPECT_EQ(chosenColourFile(), "Color.cr");

  // Run-directory layout: the files beside the program, read and written.
  root.write("run/Color.cr", "light");
  setRunDirectory(root.file("run"));
  EXPECT_EQ(colourFileToRead(), root.file("run/Color.cr"));
  EXPECT_EQ(colourFileToWrite(), root.file("run/Color.cr"));
}
