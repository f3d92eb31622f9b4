// Reading and writing source files without ever changing a byte the user
// did not edit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovaro {

// Whether a file name or path names a dialect source file: it ends in ".tq",
// letter case ignored (what the program translates, colours as the dialect
// and offers as the dialect kind).
bool isDialectFile(std::string_view path);

enum class TextEncoding { Gbk, Utf8 };

// The encoding's name for javac's -encoding and for messages.
const char* encodingName(TextEncoding encoding);

struct SourceText {
  bool readable = false;  // false: missing or unreadable file
  bool readOnly = false;  // zero bytes or bytes that decode in neither encoding
  TextEncoding encoding = TextEncoding::Gbk;
  std::string utf8;     // the text as the editor holds it (empty when read-only)
  std::string problem;  // a one-line reason when not readable or read-only
};

// Valid UTF-8 with non-ASCII characters is UTF-8; everything else is GBK
// (read as GB18030). A zero byte or undecodable bytes make the text read-only.
SourceText decodeSourceBytes(const std::string& bytes);
SourceText readSourceFile(const std::string& path);

// Encodes the editor's UTF-8 text in the file's encoding; nullopt when the
// text cannot be encoded (only possible for invalid UTF-8).
std::optional<std::string> encodeSourceText(const std::string& utf8, TextEncoding encoding);

// Writes the UTF-8 text in the given encoding, atomically. False leaves the
// old file whole; `error` (when given) then holds the errno value of the step
// that failed, EILSEQ for a text that cannot be encoded.
bool writeSourceFile(const std::string& path, const std::string& utf8, TextEncoding encoding,
                     int* error = nullptr);

// Raw bytes. readFileBytes gives nullopt for a missing or unreadable file and
// for anything but a regular file (EISDIR for a folder, EINVAL for others; a
// FIFO never blocks it), with the errno value in `error` when given.
std::optional<std::string> readFileBytes(const std::string& path, int* error = nullptr);
// Writes a temporary file in the same folder, flushes it to the disk and
// renames it over the target, keeping the old file's permissions. False
// leaves the old file whole and no temporary file behind; `error` (when
// given) holds the errno value of the step that failed.
bool writeFileAtomic(const std::string& path, const std::string& bytes, int* error = nullptr);

// A test seam for failures a test cannot cause for real (a full disk, a
// folder that root may not write to, a file root may not read): the next
// `step` on `path` fails with `error`. Once only; 0 clears it.
enum class FileStep { Read, CreateTemporary, Write, Rename };
void failNextFileStep(FileStep step, const std::string& path, int error);

}  // namespace tovaro
