#include "assist/keyword_tip.h"

#include "assist/core/keyword_tips.h"
#include "common/core/texts.h"

namespace tovaro {

KeywordTip::KeywordTip(const ScintillaEditor& editor, std::string tipFolder)
    : editor_(editor.clone()), tipFolder_(std::move(tipFolder)) {}

void KeywordTip::showKeywordTip(sptr position, bool dwellEnd) {
  if (position == -1) return;
  if (dwellEnd) {
    editor_.callTipCancel();
    shownText_.clear();
    return;
  }
  shownText_.clear();
  // The tip files are GBK: the word is looked up in their bytes.
  std::string word = utf8ToGbk(
      editor_.textRange(editor_.wordStartPosition(position, true), editor_.wordEndPosition(position, true)));
  if (word.empty()) return;
  // Read at every dwell start, so an edited tip file shows its new text.
  std::optional<std::string> line = lastTipLine(loadTipFiles(tipFolder_), word);
  if (!line) return;
  shownText_ = gbkToUtf8(keywordTipText(word, *line));
  editor_.callTipShow(position, shownText_);
  editor_.setCallTipHighlight(0, 6);  // 关键
}

}  // namespace tovaro
