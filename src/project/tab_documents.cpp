#include "project/tab_documents.h"

#include <Qsci/qsciscintillabase.h>

#include <QSignalBlocker>
#include <algorithm>

#include "editor/editor_registry.h"
#include "editor/indent_widths.h"
#include "editor/long_document.h"
#include "project/tab_strip.h"

namespace tovaro {

using Sci = QsciScintillaBase;

TabDocuments::TabDocuments(TabStrip* strip, const ScintillaEditor& editor, QObject* parent)
    : QObject(parent), strip_(strip), editor_(editor.clone()), files_(1) {
  connect(strip, &TabStrip::currentChanged, this, [this] { onTabChanged(); });
}

TabDocuments::~TabDocuments() {
  // The editor keeps its own reference to the document it shows.
  for (sptr document : documents_) editor_.send(Sci::SCI_RELEASEDOCUMENT, 0, document);
  if (blank_ != 0) editor_.send(Sci::SCI_RELEASEDOCUMENT, 0, blank_);
}

void TabDocuments::closeTab(int tab) {
  if (tab < 1 || tab > static_cast<int>(documents_.size())) return;
  if (tab == kNoticeTab) {
    closeNoticeTab();
    return;
  }
  sptr document = documents_[static_cast<size_t>(tab - 1)];
  // The lists shrink first, so the change event of the removal finds the
  // document of the tab that becomes current.
  documents_.erase(documents_.begin() + (tab - 1));
  files_.erase(files_.begin() + tab);
  int current = strip_->currentIndex();
  if (tab == current) {
    strip_->removeTab(tab);  // the next tab becomes current and is shown
  } else {
    // The current tab keeps its document, caret and selection; only its
    // index may move.
    QSignalBlocker quiet(strip_);
    strip_->removeTab(tab);
  }
  if (!strip_->isSelectable(strip_->currentIndex())) {
    showBlank();
  } else if (tab != current) {
    emit currentTabChanged(strip_->currentIndex());
  }
  // Records kept per document go with it; the deferred rest of a long
  // document is the largest.
  if (EditorInstance* entry = editorEntry(editor_)) forgetDeferredText(*entry, document);
  emit documentClosing(document);
  editor_.send(Sci::SCI_RELEASEDOCUMENT, 0, document);
}

// The notice tab is read-only and never saved: it is hidden like tab 0, so
// every other tab keeps its index (tab 1 stays the notice tab's).
void TabDocuments::closeNoticeTab() {
  if (strip_->currentIndex() == kNoticeTab) {
    for (int tab = kNoticeTab + 1; tab < strip_->count(); ++tab)
      if (strip_->isSelectable(tab)) {
        selectTab(tab);
        break;
      }
  }
  bool wasShown = strip_->currentIndex() == kNoticeTab;
  strip_->hideTab(kNoticeTab);
  if (wasShown) showBlank();
}

void TabDocuments::showBlank() {
  if (blank_ == 0) blank_ = editor_.createDocument();
  editor_.setDocument(blank_);
  editor_.utf8Mode(true);
  editor_.readOnly(true);  // nothing typed here could be saved
}

int TabDocuments::addDocumentTab(const QString& title) {
  sptr document = editor_.createDocument();  // created with one reference, ours
  documents_.push_back(document);
  files_.emplace_back();
  editor_.setDocument(document);
  editor_.setTabWidth(kTabWidth);
  editor_.utf8Mode(true);
  editor_.send(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF);
  int index = strip_->addTab(title);
  selectTab(index);
  return index;
}

void TabDocuments::selectTab(int index) { strip_->setCurrentIndex(index); }

void TabDocuments::onTabChanged() {
  int current = strip_->currentIndex();
  if (strip_->count() > 1 && current >= 1 && current <= static_cast<int>(documents_.size())) {
    if (editor_.document() != documents_[static_cast<size_t>(current - 1)])
      editor_.setDocument(documents_[static_cast<size_t>(current - 1)]);
    editor_.grabFocus();
  }
  focusEditorAndSelect();
  emit currentTabChanged(current);
}

void TabDocuments::focusEditorAndSelect() {
  editor_.grabFocus();
  editor_.setSelection(characterStart(editor_, 1), 99999);
}

// Typing over a selection whose anchor lies inside a character (a Chinese
// first character, a CR LF) would leave a lone byte of it behind.
sptr characterStart(const ScintillaEditor& ed, sptr position) {
  auto byteAt = [&ed](sptr at) { return static_cast<unsigned char>(ed.send(Sci::SCI_GETCHARAT, at)); };
  position = std::clamp<sptr>(position, 0, ed.length());
  while (position > 0 && position < ed.length() && (byteAt(position) & 0xC0) == 0x80) --position;
  if (position > 0 && byteAt(position - 1) == '\r' && byteAt(position) == '\n') --position;
  return position;
}

int TabDocuments::count() const { return strip_->count(); }
int TabDocuments::currentTab() const { return strip_->currentIndex(); }
std::string TabDocuments::path(int tab) const { return strip_->storedText(tab).toStdString(); }
void TabDocuments::setPath(int tab, const std::string& path) {
  strip_->setStoredText(tab, QString::fromStdString(path));
}
QString TabDocuments::title(int tab) const { return strip_->title(tab); }

TabFile TabDocuments::file(int tab) const {
  if (tab < 0 || tab >= static_cast<int>(files_.size())) return TabFile{};
  return files_[static_cast<size_t>(tab)];
}

void TabDocuments::setFile(int tab, const TabFile& file) {
  if (tab >= 0 && tab < static_cast<int>(files_.size())) files_[static_cast<size_t>(tab)] = file;
}

sptr TabDocuments::document(int tab) const {
  if (tab < 1 || tab > static_cast<int>(documents_.size())) return 0;
  return documents_[static_cast<size_t>(tab - 1)];
}

std::string TabDocuments::currentText() const {
  return editor_.text(editor_.textLength()) + deferredTextOf(editor_, editor_.document());
}

}  // namespace tovaro
