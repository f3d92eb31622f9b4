#include "project/tab_documents.h"

#include <Qsci/qsciscintillabase.h>

#include <QSignalBlocker>
#include <algorithm>

#include "editor/indent_widths.h"
#include "project/tab_strip.h"

namespace tovaro {

using Sci = QsciScintillaBase;

TabDocuments::TabDocuments(TabStrip* strip, const ScintillaEditor& editor, QObject* parent)
    : QObject(parent), strip_(strip), editor_(editor.clone()) {
  connect(strip, &TabStrip::currentChanged, this, [this] { onTabChanged(); });
}

// The Documents release their component documents; the editor keeps its own
// reference to the one it shows.
TabDocuments::~TabDocuments() = default;

void TabDocuments::closeTab(int tab) {
  if (tab < 1 || tab > static_cast<int>(documents_.size())) return;
  if (tab == kNoticeTab) {
    closeNoticeTab();
    return;
  }
  // The list shrinks first, so the change event of the removal finds the
  // document of the tab that becomes current.
  std::unique_ptr<Document> document = std::move(documents_[static_cast<size_t>(tab - 1)]);
  documents_.erase(documents_.begin() + (tab - 1));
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
  // Records kept per document go with it: those it holds when it is
  // destroyed, those kept elsewhere when it announces its closing.
  document->close();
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
  if (!blank_) blank_ = std::make_unique<Document>(editor_);
  editor_.setDocument(blank_->handle());
  editor_.utf8Mode(true);
  editor_.readOnly(true);  // nothing typed here could be saved
}

int TabDocuments::addDocumentTab(const QString& title) {
  documents_.push_back(std::make_unique<Document>(editor_));
  editor_.setDocument(documents_.back()->handle());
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
  if (Document* document = strip_->count() > 1 ? documentAt(current) : nullptr) {
    if (editor_.document() != document->handle()) editor_.setDocument(document->handle());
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
std::string TabDocuments::path(int tab) const {
  Document* document = documentAt(tab);
  return document ? document->path() : strip_->storedText(tab).toStdString();
}

void TabDocuments::setPath(int tab, const std::string& path) {
  if (Document* document = documentAt(tab)) document->setPath(path);
  strip_->setStoredText(tab, QString::fromStdString(path));
}

QString TabDocuments::title(int tab) const { return strip_->title(tab); }

TabFile TabDocuments::file(int tab) const {
  Document* document = documentAt(tab);
  return document ? document->file() : TabFile{};
}

void TabDocuments::setFile(int tab, const TabFile& file) {
  if (Document* document = documentAt(tab)) document->setFile(file);
}

sptr TabDocuments::document(int tab) const {
  Document* document = documentAt(tab);
  return document ? document->handle() : 0;
}

Document* TabDocuments::documentAt(int tab) const {
  if (tab < 1 || tab > static_cast<int>(documents_.size())) return nullptr;
  return documents_[static_cast<size_t>(tab - 1)].get();
}

Document* TabDocuments::shownDocument() const {
  sptr shown = editor_.document();
  for (const auto& document : documents_)
    if (document->handle() == shown) return document.get();
  return blank_ && blank_->handle() == shown ? blank_.get() : nullptr;
}

std::string TabDocuments::currentText() const {
  Document* shown = shownDocument();
  return editor_.text(editor_.textLength()) + (shown ? shown->state().deferredRest : std::string());
}

}  // namespace tovaro
