// A byte scan that tells where the component's case-insensitive word search
// could find a word, so the search need only be asked there.
//
// The component folds the case of every character it compares. Where no
// character of the text folds to an ASCII letter except ASCII letters
// themselves, a match can only lie where the text's bytes equal the word's
// with ASCII letters in either case; the scan finds exactly those places.
#pragma once

#include <cstddef>
#include <string_view>

namespace tovaro {

// Whether every character of `text` is ASCII or one whose case folding
// yields no ASCII letter (CJK and everything above it but the Latin
// ligatures, general punctuation, Latin-1 signs), and the text is valid UTF-8.
bool foldsOnlyAsciiLetters(std::string_view text);

// The first position at or after `from` where `word` occurs in `text`, ASCII
// letters compared without case; npos when none does.
size_t findAsciiFolded(std::string_view text, std::string_view word, size_t from);

}  // namespace tovaro
