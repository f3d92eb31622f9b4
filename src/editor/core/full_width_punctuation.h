// Full-width and Chinese punctuation typed where code is written: which ASCII
// character a mark stands for, and whether a place in the text is code (not
// inside a string, a character literal or a comment).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovaro {

// The ASCII character the mark `codePoint` stands for in code (；→; ，→,
// 。→. 【→[ full-width digits and letters …); 0 for every other character.
// The Chinese quotation marks are not among them: the dialect writes text
// between “ and ”.
char asciiForFullWidth(char32_t codePoint);

// The same for a mark given as its UTF-8 text; 0 unless the text is exactly
// one such mark.
char asciiForFullWidth(std::string_view utf8);

// Whether byte offset `offset` of the UTF-8 text `text` lies in code, read
// from the text's start: outside "…" strings, """…""" text blocks, '…'
// character literals, “…” dialect text, // and /* */ comments. A string,
// character literal or “…” text left open ends at its line's end.
bool isCodePosition(std::string_view text, size_t offset);

}  // namespace tovaro
