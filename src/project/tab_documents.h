// The open files: one tab of the tab strip and one Document per file. The
// visible editor shows the document of the current tab; switching tabs swaps
// the document. The tab numbers are a view over the list of Documents: tab 0
// is the strip's first tab (hidden once a file opens) and has none, tab k
// shows Document k-1 (the notice tab's is the first).
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "editor/scintilla_editor.h"
#include "project/document.h"

namespace tovaro {

class TabStrip;

// Tab 0 is hidden, tab 1 the read-only notice tab "更新告示"; the files'
// tabs follow.
constexpr int kNoticeTab = 1;

// The start of the character (or CR LF line end) that `position` falls in.
sptr characterStart(const ScintillaEditor& ed, sptr position);

class TabDocuments : public QObject {
  Q_OBJECT
 public:
  TabDocuments(TabStrip* strip, const ScintillaEditor& editor, QObject* parent = nullptr);
  ~TabDocuments() override;

  // Appends a tab with a new document of its own (UTF-8, CR LF, tab width 2)
  // and makes it current. Returns the tab's index.
  int addDocumentTab(const QString& title);

  // Removes tab `tab` (2 and up) with its Document, which announces its
  // closing first; the notice tab (1) is hidden instead, so tab indexes keep
  // their meaning (files from 2). Another tab becomes
  // current when it was; with no tab left to show, the editor shows an
  // empty read-only document and no selectable tab is current.
  void closeTab(int tab);

  // Makes `index` current; ignored for no tab, a hidden tab or the current
  // tab. onTabChanged has run when this returns.
  void selectTab(int index);
  // The strip's change event: shows the current tab's document.
  void onTabChanged();
  // Gives the editor the focus and selects from 1 to the end; the anchor
  // moves back to the start of the character position 1 falls in.
  void focusEditorAndSelect();

  int count() const;
  int currentTab() const;
  // The file's path, also the tab's stored text; empty for tab 0 and the
  // notice tab.
  std::string path(int tab) const;
  void setPath(int tab, const std::string& path);
  QString title(int tab) const;
  TabFile file(int tab) const;  // a default record out of range
  void setFile(int tab, const TabFile& file);
  sptr document(int tab) const;  // 0 for tab 0 and indexes out of range
  // The Document of tab `tab`; nullptr for tab 0 and indexes out of range.
  Document* documentAt(int tab) const;
  // The Document whose component document the editor shows (the empty
  // read-only one when no tab is left to show); nullptr for a document no
  // Document holds (tab 0's, before the first tab is added).
  Document* shownDocument() const;
  // The whole text of the current tab's document, including a long
  // document's part that is not loaded yet (UTF-8).
  std::string currentText() const;

  TabStrip* strip() const { return strip_; }
  const ScintillaEditor& editor() const { return editor_; }

 signals:
  // After the editor shows the document of the new current tab.
  void currentTabChanged(int index);

 private:
  void closeNoticeTab();
  // Shows an empty read-only document: no tab is left to show.
  void showBlank();

  TabStrip* strip_;
  ScintillaEditor editor_;
  std::vector<std::unique_ptr<Document>> documents_;  // element k-1 belongs to tab k
  std::unique_ptr<Document> blank_;                   // shown when no file tab is left
};

}  // namespace tovaro
