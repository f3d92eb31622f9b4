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
bool isAscii(std::string_view text);

}  // namespace tovaro
