#include "project/tab_documents.h"

#include <Qsci/qsciscintillabase.h>

#include <QSignalBlocker>

#include "editor/editor_instances.h"
#include "project/tab_strip.h"

namespace tovaro {

using Sci = QsciScintillaBase;

TabDocuments::TabDocuments(TabStrip* strip, const ScintillaEditor& editor, QObject* parent)
    : QObject(parent), m_strip(strip), m_editor(editor.clone()), m_files(1) {
  connect(strip, &TabStrip::currentChanged, this, [this] { onTabChanged(); });
}

TabDocuments::~TabDocuments() {
  // The editor keeps its own reference to the document it shows.
  for (sptr document : m_documents) m_editor.send(Sci::SCI_RELEASEDOCUMENT, 0, document);
  if (m_blank != 0) m_editor.send(Sci::SCI_RELEASEDOCUMENT, 0, m_blank);
}

void TabDocuments::closeTab(int tab) {
  if (tab < 1 || tab > static_cast<int>(m_documents.size())) return;
  if (tab == kNoticeTab) {
    closeNoticeTab();
    return;
  }
  sptr document = m_documents[static_cast<size_t>(tab - 1)];
  // The lists shrink first, so the change event of the removal finds the
  // document of the tab that becomes current.
  m_documents.erase(m_documents.begin() + (tab - 1));
  m_files.erase(m_files.begin() + tab);
  int current = m_strip->currentIndex();
  if (tab == current) {
    m_strip->removeTab(tab);  // the next tab becomes current and is shown
  } else {
    // The current tab keeps its document, caret and selection; only its
    // index may move.
    QSignalBlocker quiet(m_strip);
    m_strip->removeTab(tab);
  }
  if (!m_strip->isSelectable(m_strip->currentIndex())) {
    showBlank();
  } else if (tab != current) {
    emit currentTabChanged(m_strip->currentIndex());
  }
  m_editor.send(Sci::SCI_RELEASEDOCUMENT, 0, document);
}

// The notice tab is read-only and never saved: it is hidden like tab 0, so
// every other tab keeps its index (tab 1 stays the notice tab's).
void TabDocuments::closeNoticeTab() {
  if (m_strip->currentIndex() == kNoticeTab) {
    for (int tab = kNoticeTab + 1; tab < m_strip->count(); ++tab)
      if (m_strip->isSelectable(tab)) {
        selectTab(tab);
        break;
      }
  }
  bool wasShown = m_strip->currentIndex() == kNoticeTab;
  m_strip->hideTab(kNoticeTab);
  if (wasShown) showBlank();
}

void TabDocuments::showBlank() {
  if (m_blank == 0) m_blank = m_editor.createDocument();
  m_editor.setDocument(m_blank);
  m_editor.utf8Mode(true);
  m_editor.readOnly(true);  // nothing typed here could be saved
}

int TabDocuments::addDocumentTab(const QString& title) {
  sptr document = m_editor.createDocument();  // created with one reference, ours
  m_documents.push_back(document);
  m_files.emplace_back();
  m_editor.setDocument(document);
  m_editor.setTabWidth(2);
  m_editor.utf8Mode(true);
  m_editor.send(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF);
  int index = m_strip->addTab(title);
  selectTab(index);
  return index;
}

void TabDocuments::selectTab(int index) { m_strip->setCurrentIndex(index); }

void TabDocuments::onTabChanged() {
  int current = m_strip->currentIndex();
  if (m_strip->count() > 1 && current >= 1 && current <= static_cast<int>(m_documents.size())) {
    if (m_editor.document() != m_documents[static_cast<size_t>(current - 1)])
      m_editor.setDocument(m_documents[static_cast<size_t>(current - 1)]);
    m_editor.grabFocus();
  }
  focusEditorAndSelect();
  emit currentTabChanged(current);
}

void TabDocuments::focusEditorAndSelect() {
  m_editor.grabFocus();
  m_editor.setSelection(1, 99999);
}

int TabDocuments::count() const { return m_strip->count(); }
int TabDocuments::currentTab() const { return m_strip->currentIndex(); }
std::string TabDocuments::path(int tab) const { return m_strip->storedText(tab).toStdString(); }
void TabDocuments::setPath(int tab, const std::string& path) {
  m_strip->setStoredText(tab, QString::fromStdString(path));
}
QString TabDocuments::title(int tab) const { return m_strip->title(tab); }

TabFile TabDocuments::file(int tab) const {
  if (tab < 0 || tab >= static_cast<int>(m_files.size())) return TabFile{};
  return m_files[static_cast<size_t>(tab)];
}

void TabDocuments::setFile(int tab, const TabFile& file) {
  if (tab >= 0 && tab < static_cast<int>(m_files.size())) m_files[static_cast<size_t>(tab)] = file;
}

sptr TabDocuments::document(int tab) const {
  if (tab < 1 || tab > static_cast<int>(m_documents.size())) return 0;
  return m_documents[static_cast<size_t>(tab - 1)];
}

std::string TabDocuments::currentText() const {
  return m_editor.text(m_editor.textLength()) + deferredTextOf(m_editor, m_editor.document());
}

}  // namespace tovaro
