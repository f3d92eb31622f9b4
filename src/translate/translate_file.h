// Translating a dialect source file into a Java file: the step the IDE's
// build runs into its build folder, and the one tqc runs.
#pragma once

#include <string>
#include <string_view>

#include "common/core/source_file.h"

namespace tovaro {

// The class name for a source file: its file name (a tab's title) with every
// ".tq" removed.
std::string classNameFromFileName(std::string_view fileName);

struct TranslatedSource {
  bool read = false;     // false: missing or unreadable file
  bool decoded = false;  // false: zero bytes, or neither GBK nor UTF-8
  // The source file's encoding: the Java file is written in it, and it is
  // javac's -encoding.
  TextEncoding encoding = TextEncoding::Gbk;
  std::string java;     // UTF-8; empty unless read and decoded
  std::string problem;  // a one-line reason when not read or not decoded

  bool ok() const { return read && decoded; }
};

// Reads the source file and translates it for the class named `className`.
TranslatedSource translateSourceFile(const std::string& sourcePath, std::string_view className);

struct FolderTranslation {
  TranslatedSource source;
  std::string javaPath;  // <folder>/<className>.java
  bool written = false;
  std::string problem;  // a one-line reason when the folder or the file could not be made
};

// Translates the source file and writes the Java text to
// "<folder>/<className>.java" in the source's encoding, atomically, creating
// the folder if needed and replacing any earlier file. A missing or
// undecodable source still gives a Java file, an empty one: the compiler's
// messages are then the sign.
FolderTranslation translateFileIntoFolder(const std::string& sourcePath, const std::string& className,
                                          const std::string& folder);

}  // namespace tovaro
