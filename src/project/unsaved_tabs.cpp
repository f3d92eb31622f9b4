/*
 * Compares what tabs hold in memory with what their files hold on disk. Documents are read through
 * one hidden Scintilla view that borrows a tab's document for a moment, so showings must not
 * overlap. The component's modified flag is asked first, and the text is encoded and compared with
 * the file only when that flag is set.
 */
#include "project/unsaved_tabs.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

#include "editor/editor_registry.h"
#include "project/tab_documents.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

// Shows `document` in `view` for as long as it lives.
class DocumentShown {
 public:
  DocumentShown(QsciScintillaBase& view, sptr document) : view_(view) {
    view_.SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, static_cast<long>(document));
  }
  // A document pointer of 0 gives the view a fresh empty document and drops its reference to the
  // tab's.
  ~DocumentShown() { view_.SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, 0L); }

 private:
  QsciScintillaBase& view_;
};

}  // namespace

UnsavedTabs::UnsavedTabs(TabDocuments& tabs) : tabs_(tabs), reader_(std::make_unique<QsciScintillaBase>()) {
  reader_->setObjectName(QStringLiteral("unsavedTabsReader"));
}

UnsavedTabs::~UnsavedTabs() = default;

std::string UnsavedTabs::text(int tab) const {
  sptr document = tabs_.document(tab);
  if (document == 0) return std::string();
  DocumentShown shown(*reader_, document);
  auto length = reader_->SendScintilla(Sci::SCI_GETLENGTH);
  // SCI_GETTEXT also writes a terminating zero, hence the extra byte, which is cut off again
  // below.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  reader_->SendScintilla(Sci::SCI_GETTEXT, static_cast<unsigned long>(length + 1),
                         reinterpret_cast<long>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text + deferredTextOf(tabs_.editor(), document);
}

bool UnsavedTabs::isUnsaved(int tab) const {
  sptr document = tabs_.document(tab);
  std::string path = tabs_.path(tab);
  TabFile file = tabs_.file(tab);
  if (document == 0 || path.empty() || file.readOnly) return false;
  {
    // The block gives the document back before text() borrows the same view.
    DocumentShown shown(*reader_, document);
    if (reader_->SendScintilla(Sci::SCI_GETMODIFY) == 0) return false;
  }
  std::string disk = readFileBytes(path).value_or(std::string());
  // Without a zero byte find() returns npos, so min() keeps the full size.
  disk.resize(std::min(disk.size(), disk.find('\0')));  // the text ends at a zero byte
  std::optional<std::string> bytes = encodeSourceText(text(tab), file.encoding);
  // A text that could not be encoded counts as unsaved.
  return !bytes || *bytes != disk;
}

bool UnsavedTabs::anyModified() const {
  for (int tab = 1; tab < tabs_.count(); ++tab) {
    sptr document = tabs_.document(tab);
    if (document == 0) continue;
    DocumentShown shown(*reader_, document);
    if (reader_->SendScintilla(Sci::SCI_GETMODIFY) != 0) return true;
  }
  return false;
}

std::vector<int> UnsavedTabs::list() const {
  std::vector<int> tabs;
  for (int tab = 1; tab < tabs_.count(); ++tab)
    if (isUnsaved(tab)) tabs.push_back(tab);
  return tabs;
}

}  // namespace tovaro
