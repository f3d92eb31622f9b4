// Keyword tips: the lines of the tip files (libs/*.tkts, GBK) that explain a
// word, each line naming the words it explains in square brackets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovaro {

// The bytes of every *.tkts file in `folder`, in listing order, joined with
// nothing between them. Empty when the folder or the files are missing.
std::string loadTipFiles(const std::string& folder);

// The last line of `tipText` that contains "[" word "]", ASCII letter case
// ignored, without its line end (lines end in CR LF, or LF alone); nullopt
// when no line names the word or the word is empty. GBK, and matches start
// only at character boundaries, so a two-byte character whose second byte
// is "[" never starts one.
std::optional<std::string> lastTipLine(std::string_view tipText, std::string_view word);

// The call tip for `word` and its tip line: "关键：" word CR LF CR LF
// "释义：" line CR LF, GBK. Its first two characters are drawn highlighted.
std::string keywordTipText(std::string_view word, std::string_view line);

}  // namespace tovaro
