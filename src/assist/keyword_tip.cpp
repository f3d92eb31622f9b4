#include "assist/keyword_tip.h"

#include <Qsci/qsciscintillabase.h>

#include <QScreen>
#include <algorithm>

#include "assist/core/keyword_tips.h"
#include "common/core/texts.h"

namespace tovaro {
namespace {

// The component places its tip below the word and leaves it there, so a long
// tip near the screen's right or bottom edge ran off it; it is moved back
// inside, above the line when there is no room below.
void keepCallTipOnScreen(QsciScintillaBase* component, int lineHeight) {
  for (QWidget* tip : component->findChildren<QWidget*>()) {
    if (!tip->isWindow() || !tip->isVisible() || !tip->inherits("QsciSciCallTip")) continue;
    QScreen* screen = tip->screen() ? tip->screen() : component->screen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    QRect place = tip->geometry();
    if (place.bottom() > area.bottom()) place.moveBottom(place.top() - lineHeight - 1);
    place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() - place.width() + 1)));
    place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() - place.height() + 1)));
    if (place != tip->geometry()) tip->move(place.topLeft());
  }
}

}  // namespace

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
  keepCallTipOnScreen(editor_.window(), static_cast<int>(editor_.send(QsciScintillaBase::SCI_TEXTHEIGHT,
                                                                      editor_.lineFromPosition(position))));
}

}  // namespace tovaro
