// Conversions between the program's GBK texts and the editor's UTF-8.
// GBK is read and written as GB18030, its superset, so that every character
// a user can type survives a save.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovaro {

// Strict conversions: nullopt when the input is not valid in its encoding.
std::optional<std::string> decodeGbk(std::string_view gbk);
std::optional<std::string> encodeGbk(std::string_view utf8);

// Whole-text conversions as the rest of the program uses them: an
// unconvertible input gives an empty text.
std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);

bool isValidUtf8(std::string_view text);

// The character that starts at text[at] and its byte count in `length`; 0
// with length 0 when no valid UTF-8 character starts there (a stray or
// cut-off byte, an overlong form, a surrogate, past U+10FFFF).
char32_t decodeUtf8At(std::string_view text, size_t at, size_t& length);
// Appends `c` to `out` as UTF-8.
void appendUtf8(std::string& out, char32_t c);
bool isAscii(std::string_view text);

}  // namespace tovaro
