// The word lists and character sets of the highlighter: the keywords it
// colours, the separators a number must stand between, and the declaration
// words that make the last word of a line a type.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovaro {

// The highlight keywords, in the order they are searched.
const std::vector<std::string>& highlightKeywords();

// True when `character` is not empty and occurs in the separator set
// (ASCII punctuation, the blank, tab, line feed and some full-width
// punctuation; not the carriage return).
bool isSeparator(std::string_view character);

// Whether a line's text from its indentation begins with a declaration
// word (变量, 数组 … 静变量, 终数组 …); 常量 counts only when asked.
bool startsWithDeclarationWord(std::string_view fromIndentation, bool constantCounts);

}  // namespace tovaro
