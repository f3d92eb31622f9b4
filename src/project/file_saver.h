// Saving tabs back to their files, in the encoding each file was read in.
// Saves are atomic; a failure is reported and leaves the old file whole.
#pragma once

#include <QObject>
#include <functional>

namespace tovaro {

class TabDocuments;

class FileSaver : public QObject {
  Q_OBJECT
 public:
  using Reporter = std::function<void(const QString& line)>;
  FileSaver(TabDocuments& tabs, Reporter report, QObject* parent = nullptr);

  // Nothing for tab 0 and tabs without a path (the notice tab).
  void saveCurrentTab();
  // Selects and saves every tab from 1 on; the last tab stays current.
  void saveAllTabs();
  // Selects tab `tab` and saves it; false (with a line saying why) when it
  // cannot be written.
  bool saveTab(int tab);

 signals:
  // Tab `tab` was written to its file.
  void tabSaved(int tab);

 private:
  bool saveShownTab(int tab);

  TabDocuments& tabs_;
  Reporter report_;
};

}  // namespace tovaro
