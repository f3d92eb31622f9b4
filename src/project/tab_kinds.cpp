/*
 * Keeps the kind box and the current tab's Document in step in both directions. A tab change or an
 * opened file sets the box, and a choice in the box is stored in the Document; showing_ tells the
 * two apart.
 */
#include "project/tab_kinds.h"

#include <QComboBox>

#include "project/core/project_template.h"
#include "project/file_opener.h"
#include "project/tab_documents.h"

namespace tovaro {

TabKinds::TabKinds(TabDocuments& tabs, FileOpener& opener, QComboBox* kindBox, QObject* parent)
    : QObject(parent), tabs_(tabs), box_(kindBox) {
  connect(&tabs_, &TabDocuments::currentTabChanged, this, &TabKinds::showKindOfCurrentTab);
  connect(&opener, &FileOpener::fileOpened, this, [this](int tab) {
    auto coming = coming_.find(tabs_.path(tab));
    Document* document = tabs_.documentAt(tab);
    if (coming != coming_.end() && document) {
      document->chosenKind = coming->second;
      coming_.erase(coming);
    }
    // Needed even if the tab change has already updated the box, since the chosen kind may have
    // reached the Document only just now.
    showKindOfCurrentTab();
  });
  connect(box_, &QComboBox::currentTextChanged, this, &TabKinds::onKindChanged);
}

// Call this before the file opens, with the same path string its tab will report; a second call
// for that path replaces the first.
void TabKinds::chooseKindForFile(const std::string& path, const std::string& kind) { coming_[path] = kind; }

void TabKinds::showKindOfCurrentTab() {
  int tab = tabs_.currentTab();
  Document* document = tabs_.documentAt(tab);
  if (tab <= kNoticeTab || !document) return;
  std::string kind =
      !document->chosenKind.empty() ? document->chosenKind : kindForFileName(tabs_.title(tab).toStdString());
  int item = box_->findText(QString::fromStdString(kind));
  if (item < 0 || item == box_->currentIndex()) return;
  // setCurrentIndex emits currentTextChanged before it returns. Without the flag, onKindChanged
  // would store a kind derived from the file name as if the user had chosen it.
  showing_ = true;
  box_->setCurrentIndex(item);
  showing_ = false;
}

// A kind chosen while a file's tab is current stays that tab's.
void TabKinds::onKindChanged() {
  if (showing_) return;
  int tab = tabs_.currentTab();
  Document* document = tabs_.documentAt(tab);
  if (tab <= kNoticeTab || !document) return;
  document->chosenKind = box_->currentText().toStdString();
}

}  // namespace tovaro
