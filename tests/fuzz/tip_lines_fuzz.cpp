// Looking up a tip line in any tip text gives a line of that text that names
// the word, never a crash. Input: the word, a line end, then the tip text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "assist/core/keyword_tips.h"
#include "fuzz_check.h"

namespace {

std::string asciiLowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether `line` stands in `text` as a whole line: at the start or after LF,
// and followed by LF, CR LF or the end. A line may itself end in CR (CR CR LF).
bool isWholeLine(std::string_view text, std::string_view line) {
  for (size_t at = text.find(line); at != std::string_view::npos; at = text.find(line, at + 1)) {
    if (at > 0 && text[at - 1] != '\n') continue;
    std::string_view rest = text.substr(at + line.size());
    if (rest.empty() || rest == "\r" || rest.starts_with("\n") || rest.starts_with("\r\n")) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = std::min(input.find('\n'), input.size());
  std::string_view word = input.substr(0, split);
  std::string_view tips = split < input.size() ? input.substr(split + 1) : std::string_view();
  std::string bracketed = "[" + std::string(word) + "]";

  std::optional<std::string> line = tovaro::lastTipLine(tips, word);
  if (word.empty()) FUZZ_CHECK(!line);
  if (line) {
    FUZZ_CHECK(line->find('\n') == std::string::npos);
    FUZZ_CHECK(isWholeLine(tips, *line));
    // Matching ignores ASCII case only, so the lowered line holds the lowered word.
    FUZZ_CHECK(asciiLowered(*line).find(asciiLowered(bracketed)) != std::string::npos);
    tovaro::keywordTipText(word, *line);
  } else if (!word.empty() && isAscii(tips) && isAscii(word)) {
    // In plain ASCII every byte is a character, so any occurrence must be found.
    FUZZ_CHECK(asciiLowered(tips).find(asciiLowered(bracketed)) == std::string::npos);
  }
  return 0;
}
