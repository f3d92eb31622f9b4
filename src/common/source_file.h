// Reading and writing source files without ever changing a byte the user
// did not edit.
#pragma once

#include <optional>
#include <string>

namespace tovaro {

enum class TextEncoding { Gbk, Utf8 };

// The encoding's name for javac's -encoding and for messages.
const char* encodingName(TextEncoding encoding);

struct SourceText {
  bool readable = false;   // false: missing or unreadable file
  bool readOnly = false;   // zero bytes or bytes that decode in neither encoding
  TextEncoding encoding = TextEncoding::Gbk;
  std::string utf8;        // the text as the editor holds it (empty when read-only)
  std::string problem;     // a one-line reason when not readable or read-only
};

// Valid UTF-8 with non-ASCII characters is UTF-8; everything else is GBK
// (read as GB18030). A zero byte or undecodable bytes make the text read-only.
SourceText decodeSourceBytes(const std::string& bytes);
SourceText readSourceFile(const std::string& path);

// Encodes the editor's UTF-8 text in the file's encoding; nullopt when the
// text cannot be encoded (only possible for invalid UTF-8).
std::optional<std::string> encodeSourceText(const std::string& utf8, TextEncoding encoding);

// Writes the UTF-8 text in the given encoding, atomically. False leaves the
// old file whole.
bool writeSourceFile(const std::string& path, const std::string& utf8, TextEncoding encoding);

// Raw bytes. readFileBytes gives nullopt for a missing or unreadable file.
std::optional<std::string> readFileBytes(const std::string& path);
// Writes a temporary file in the same folder and renames it over the target,
// keeping the old file's permissions. False leaves the old file whole and no
// temporary file behind.
bool writeFileAtomic(const std::string& path, const std::string& bytes);

}  // namespace tovaro
