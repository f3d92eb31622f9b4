// The matching steps of a completion pass, on GBK texts: the fragment before
// the caret and which words it finds, by their bytes or by pinyin.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovaro {

// The completion fragment from the text between the component's word start
// and word end around the caret (GBK): trimmed of blanks and ideographic
// spaces at both ends, then shortened by its last two bytes (at the end of a
// line the word end takes in the CR LF, which the shortening removes; a line
// ending in LF alone loses only the LF). After a Backspace (ch 0) every "?"
// is deleted.
std::string completionFragment(std::string_view wordText, int ch);

// The fragment's own forms, computed once for a pass over many words. A
// word matches when it begins with the fragment (bytes, case-sensitive), or,
// for a fragment that starts with a byte below 0x80, when the word's full
// pinyin begins with the fragment's, or its pinyin initials begin with the
// fragment's initials. An empty fragment matches nothing.
class FragmentMatcher {
 public:
  explicit FragmentMatcher(std::string_view fragment);
  bool matches(std::string_view word) const;
  // With the word's pinyin forms already at hand.
  bool matches(std::string_view word, std::string_view wordFullPinyin, std::string_view wordInitials) const;

 private:
  std::string bytes_;
  bool byPinyin_;
  std::string full_;
  std::string initials_;
};

// The words that match, in the given order.
std::vector<std::string> matchingWords(const std::vector<std::string>& words, std::string_view fragment);

}  // namespace tovaro
