// Find and replace in the visible editor with the component's own search
// (target range, search flags, SCI_SEARCHINTARGET): plain text, match case,
// whole word, and regular expressions by the component's C++11 engine.
// Searches go around the end of the text; the match found is selected.
#pragma once

#include <string>

#include "editor/scintilla_editor.h"

namespace tovaro {

struct SearchOptions {
  bool matchCase = false;
  bool wholeWord = false;
  bool regex = false;
};

struct SearchResult {
  bool found = false;
  bool wrapped = false;  // found only after going around the end
};

class EditorSearch {
 public:
  explicit EditorSearch(const ScintillaEditor& editor) : editor_(editor) {}

  // Searches forward from `from` (or backward, for a match ending at or
  // before `from`), around the end, and selects the match.
  SearchResult find(const std::string& text, const SearchOptions& options, bool forward, sptr from) const;
  // The next match after the selection, or the one before it.
  SearchResult findNext(const std::string& text, const SearchOptions& options, bool forward) const;
  // Replaces the selection when it is a match, then selects the next match.
  SearchResult replaceOne(const std::string& text, const std::string& replacement,
                          const SearchOptions& options) const;
  // Replaces every match as one undo step; returns how many. Nothing in a
  // read-only document.
  int replaceAll(const std::string& text, const std::string& replacement, const SearchOptions& options) const;

 private:
  int flags(const SearchOptions& options) const;
  // Searches [start, end) (backward when start > end); the match's start or
  // -1. The target holds the match.
  sptr searchIn(const std::string& text, int flags, sptr start, sptr end) const;

  ScintillaEditor editor_;
};

}  // namespace tovaro
