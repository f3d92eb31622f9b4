// The open files: one tab of the tab strip and one component document per
// file. The visible editor shows the document of the current tab; switching
// tabs swaps the document. Tab 0 is the strip's first tab (hidden once a
// file opens); element k of the document list belongs to tab k.
#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "common/core/source_file.h"
#include "editor/scintilla_editor.h"

namespace tovaro {

class TabStrip;

// What a tab remembers of its file.
struct TabFile {
  TextEncoding encoding = TextEncoding::Gbk;
  bool readOnly = false;  // undecodable or unreadable: never written
  bool onDisk = false;    // read from or saved to its file
};

// Tab 0 is hidden, tab 1 the read-only notice tab "更新告示"; the files'
// tabs follow.
constexpr int kNoticeTab = 1;

// The start of the character (or CR LF line end) that `position` falls in.
sptr characterStart(const ScintillaEditor& ed, sptr position);

class TabDocuments : public QObject {
  Q_OBJECT
 public:
  TabDocuments(TabStrip* strip, const ScintillaEditor& editor, QObject* parent = nullptr);
  // Releases the document list's references.
  ~TabDocuments() override;

  // Appends a tab with a new document of its own (UTF-8, CR LF, tab width 2)
  // and makes it current. Returns the tab's index.
  int addDocumentTab(const QString& title);

  // Removes tab `tab` (2 and up) with its document; the notice tab (1) is
  // hidden instead, so tab indexes keep their meaning. Another tab becomes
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
  std::string path(int tab) const;  // the stored path; empty for tab 0 and the notice tab
  void setPath(int tab, const std::string& path);
  QString title(int tab) const;
  TabFile file(int tab) const;  // a default record out of range
  void setFile(int tab, const TabFile& file);
  sptr document(int tab) const;  // 0 for tab 0 and indexes out of range
  // The whole text of the current tab's document, including a long
  // document's part that is not loaded yet (UTF-8).
  std::string currentText() const;

  TabStrip* strip() const { return strip_; }
  const ScintillaEditor& editor() const { return editor_; }

 signals:
  // After the editor shows the document of the new current tab.
  void currentTabChanged(int index);
  // A tab's document is closing: every record kept for it must go now (its
  // handle may come back for a new document).
  void documentClosing(sptr document);

 private:
  void closeNoticeTab();
  // Shows an empty read-only document: no tab is left to show.
  void showBlank();

  TabStrip* strip_;
  ScintillaEditor editor_;
  std::vector<sptr> documents_;  // element k-1 belongs to tab k
  std::vector<TabFile> files_;   // element k belongs to tab k
  sptr blank_ = 0;               // shown when no file tab is left
};

}  // namespace tovaro
