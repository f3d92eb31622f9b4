/*
 * Every operation runs through the component's single target range: searchIn sets it, a hit
 * narrows it to the match, and the replace messages then act on it. So a replacement has to follow
 * its search with no other search between. Positions are byte offsets in the document, and they
 * shift with each replacement.
 */
#include "shell/editor_search.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

sptr pointerArg(const char* text) { return reinterpret_cast<sptr>(text); }

}  // namespace

int EditorSearch::flags(const SearchOptions& options) const {
  int result = 0;
  if (options.matchCase) result |= Sci::SCFIND_MATCHCASE;
  if (options.wholeWord) result |= Sci::SCFIND_WHOLEWORD;
  // The C++11 flag has an effect only together with the regular expression flag.
  if (options.regex) result |= Sci::SCFIND_REGEXP | Sci::SCFIND_CXX11REGEX;
  return result;
}

sptr EditorSearch::searchIn(const std::string& text, int flags, sptr start, sptr end) const {
  editor_.send(Sci::SCI_SETTARGETRANGE, static_cast<std::uintptr_t>(start), end);
  editor_.send(Sci::SCI_SETSEARCHFLAGS, static_cast<std::uintptr_t>(flags));
  return editor_.send(Sci::SCI_SEARCHINTARGET, text.size(), pointerArg(text.c_str()));
}

SearchResult EditorSearch::find(const std::string& text, const SearchOptions& options, bool forward,
                                sptr from) const {
  SearchResult result;
  if (text.empty()) return result;
  sptr length = editor_.length();
  int f = flags(options);
  // Backward searches pass a start beyond the end, which the component takes as the direction.
  sptr found = forward ? searchIn(text, f, from, length) : searchIn(text, f, from, 0);
  if (found < 0) {
    // Covers the part left out the first time: from 80 in a text of 100, forward tries 80 to 100
    // and then 0 to 80, backward 80 to 0 and then 100 to 80.
    found = forward ? searchIn(text, f, 0, from) : searchIn(text, f, length, from);
    result.wrapped = found >= 0;
  }
  if (found < 0) return result;
  result.found = true;
  sptr end = editor_.send(Sci::SCI_GETTARGETEND);
  editor_.setSelection(found, end);
  // The last argument is the position favoured when the whole match does not fit, here its start.
  editor_.send(Sci::SCI_SCROLLRANGE, static_cast<std::uintptr_t>(end), found);
  return result;
}

SearchResult EditorSearch::findNext(const std::string& text, const SearchOptions& options,
                                    bool forward) const {
  sptr start = 0, end = 0;
  editor_.getSelection(start, end);
  return find(text, options, forward, forward ? end : start);
}

SearchResult EditorSearch::replaceOne(const std::string& text, const std::string& replacement,
                                      const SearchOptions& options) const {
  sptr start = 0, end = 0;
  editor_.getSelection(start, end);
  if (start != end && !editor_.readOnly()) {
    // Only a selection that is itself a match is replaced.
    sptr found = searchIn(text, flags(options), start, end);
    // Both ends must agree: with "cats" selected, a search for "cat" hits at the start but ends
    // short, so nothing is replaced.
    if (found == start && editor_.send(Sci::SCI_GETTARGETEND) == end) {
      unsigned message = options.regex ? Sci::SCI_REPLACETARGETRE : Sci::SCI_REPLACETARGET;
      // Returns the length actually written, which for a regular expression can differ from the
      // replacement's size once groups are filled in.
      sptr written = editor_.send(message, replacement.size(), pointerArg(replacement.c_str()));
      editor_.setSelection(start + written, start + written);
      return find(text, options, true, start + written);
    }
  }
  // Begins at the selection's start, so a match lying inside the selection is not passed over.
  return find(text, options, true, start);
}

int EditorSearch::replaceAll(const std::string& text, const std::string& replacement,
                             const SearchOptions& options) const {
  if (text.empty() || editor_.readOnly()) return 0;
  int f = flags(options);
  unsigned message = options.regex ? Sci::SCI_REPLACETARGETRE : Sci::SCI_REPLACETARGET;
  int count = 0;
  // Every way out of the loop is a break, so the closing message below is always reached.
  editor_.send(Sci::SCI_BEGINUNDOACTION);
  sptr from = 0;
  for (;;) {
    // Read again each round, since replacements change the length.
    sptr length = editor_.length();
    if (from > length) break;
    sptr found = searchIn(text, f, from, length);
    if (found < 0) break;
    sptr matchEnd = editor_.send(Sci::SCI_GETTARGETEND);
    sptr written = editor_.send(message, replacement.size(), pointerArg(replacement.c_str()));
    ++count;
    // Goes on behind the new text: a match at 10 replaced by 2 bytes continues at 12, so turning
    // "a" into "aa" still ends.
    from = found + written;
    // An empty match would be found again at the same place: step past one character.
    if (matchEnd == found) {
      if (from >= editor_.length()) break;
      from = editor_.send(Sci::SCI_POSITIONAFTER, static_cast<std::uintptr_t>(from));
    }
  }
  editor_.send(Sci::SCI_ENDUNDOACTION);
  return count;
}

}  // namespace tovaro
