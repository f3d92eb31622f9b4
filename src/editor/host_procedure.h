// What every editor does with the component's notifications before the
// bound routines see them, as features of its own (attached at creation, see
// FeatureOrder): a typed full-width mark becomes ASCII, Enter indents and
// closes blocks, every typed character has the lines around it recoloured,
// and the margin clicks copy a line, toggle a fold or load more of a long
// document.
#pragma once

#include "editor/editor_feature.h"

namespace tovaro {

// A full-width mark typed (or committed by an input method) where code is
// written becomes its ASCII character; what follows sees the ASCII one.
class PunctuationConversion : public EntryFeature {
 public:
  using EntryFeature::EntryFeature;
  void onCharAdded(CharAdded& added) override;
};

// Enter (the 10 of CR LF): the new line is indented, the block the line
// above opened is closed when it is still open, and the enclosing block is
// re-indented; one undo step.
class BlockClosing : public EntryFeature {
 public:
  using EntryFeature::EntryFeature;
  void onCharAdded(CharAdded& added) override;
};

// Every typed character recolours the line above the caret's, the caret's
// and the one below.
class TypingHighlight : public EntryFeature {
 public:
  using EntryFeature::EntryFeature;
  void onCharAdded(CharAdded& added) override;
};

// Margin 1 selects and copies a line's text after its indentation; margin 2
// toggles a fold.
class MarginActions : public EntryFeature {
 public:
  using EntryFeature::EntryFeature;
  void onMarginClick(const MarginClick& click) override;
};

// Margin 0 on the more-text marker alone loads the next chunk of a long
// document; with Shift, the whole rest.
class MoreTextLoading : public EntryFeature {
 public:
  using EntryFeature::EntryFeature;
  void onMarginClick(const MarginClick& click) override;
};

}  // namespace tovaro
