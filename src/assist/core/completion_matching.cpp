/*
 * Cuts the typed fragment out of the text around the caret and tests words against it, first by
 * raw bytes and then by pinyin prefix. The matcher converts the fragment once; a caller that
 * already holds a word's pinyin forms passes them in, and otherwise they are computed for each
 * word tested.
 */
#include "assist/core/completion_matching.h"

#include "assist/core/pinyin.h"

namespace tovaro {
namespace {

constexpr std::string_view kIdeographicSpace = "\xA1\xA1";  // 　 in GBK

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Byte offsets where the characters of a GBK text start (a byte of 0x80 or
// above starts a two-byte character).
std::vector<size_t> characterStarts(std::string_view gbk) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < gbk.size(); i += static_cast<unsigned char>(gbk[i]) >= 0x80 ? 2 : 1)
    starts.push_back(i);
  return starts;
}

std::string_view trimBlanks(std::string_view gbk) {
  std::vector<size_t> starts = characterStarts(gbk);
  auto isBlank = [&](size_t k) {
    size_t end = k + 1 < starts.size() ? starts[k + 1] : gbk.size();
    std::string_view ch = gbk.substr(starts[k], end - starts[k]);
    return ch == " " || ch == kIdeographicSpace;
  };
  size_t first = 0;
  size_t last = starts.size();
  while (first < last && isBlank(first)) ++first;
  while (last > first && isBlank(last - 1)) --last;
  if (first == last) return {};
  size_t begin = starts[first];
  size_t end = last < starts.size() ? starts[last] : gbk.size();
  return gbk.substr(begin, end - begin);
}

}  // namespace

std::string completionFragment(std::string_view wordText, int ch) {
  std::string_view trimmed = trimBlanks(wordText);
  bool loneLineFeed = trimmed.ends_with('\n') && !trimmed.ends_with("\r\n");
  size_t cut = loneLineFeed ? 1 : 2;
  // "pub" CR LF is 5 bytes and loses 2, "pub" LF is 4 and loses 1; both leave "pub". A text no
  // longer than the cut gives an empty fragment.
  std::string fragment(trimmed.substr(0, trimmed.size() > cut ? trimmed.size() - cut : 0));
  // "?" is 0x3F, below the range of GBK trail bytes, so erasing it by byte cannot split a
  // character.
  if (ch == 0) std::erase(fragment, '?');
  return fragment;
}

// The initializers of full_ and initials_ read byPinyin_, so it must stay declared before them.
// Fragment "gk" finds 公开 through the initials "gk", and "gongk" finds it through "gongkai".
FragmentMatcher::FragmentMatcher(std::string_view fragment)
    : bytes_(fragment),
      byPinyin_(!fragment.empty() && static_cast<unsigned char>(fragment.front()) < 0x80),
      full_(byPinyin_ ? fullPinyin(fragment) : std::string()),
      initials_(byPinyin_ ? pinyinInitials(fragment) : std::string()) {}

bool FragmentMatcher::matches(std::string_view word) const {
  if (bytes_.empty()) return false;
  if (startsWith(word, bytes_)) return true;
  // byPinyin_ has to be tested first: for a Chinese fragment both stored forms are empty, and an
  // empty prefix would match every word.
  return byPinyin_ && (startsWith(fullPinyin(word), full_) || startsWith(pinyinInitials(word), initials_));
}

bool FragmentMatcher::matches(std::string_view word, std::string_view wordFullPinyin,
                              std::string_view wordInitials) const {
  if (bytes_.empty()) return false;
  if (startsWith(word, bytes_)) return true;
  return byPinyin_ && (startsWith(wordFullPinyin, full_) || startsWith(wordInitials, initials_));
}

std::vector<std::string> matchingWords(const std::vector<std::string>& words, std::string_view fragment) {
  FragmentMatcher matcher(fragment);
  std::vector<std::string> found;
  for (const std::string& word : words)
    if (matcher.matches(word)) found.push_back(word);
  return found;
}

}  // namespace tovaro
