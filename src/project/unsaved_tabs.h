// Which tabs hold edits that are not in their files. A tab is unsaved when
// its document changed since it was loaded or saved and its whole text
// (with a long document's part not loaded yet), in the file's encoding,
// differs from the file's bytes. Any tab is read without showing it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QsciScintillaBase;

namespace tovaro {

class TabDocuments;

class UnsavedTabs {
 public:
  explicit UnsavedTabs(TabDocuments& tabs);
  ~UnsavedTabs();

  // The whole text of tab `tab`'s document (UTF-8); empty for tabs without one.
  std::string text(int tab) const;
  bool isUnsaved(int tab) const;
  // Whether any tab's document has edits since its save point (the
  // component's own flag; no text is compared).
  bool anyModified() const;
  // Every unsaved tab, in tab order.
  std::vector<int> list() const;

 private:
  TabDocuments& tabs_;
  // A hidden view that shows a tab's document while it is read.
  std::unique_ptr<QsciScintillaBase> reader_;
};

}  // namespace tovaro
