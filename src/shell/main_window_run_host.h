// The main window as the run pipeline sees it: the current tab, the project
// kind, the output pane, the run button's picture, the error count and the
// line marker.
//
// The editor lock of a run covers every tab: each tab's document carries its
// own read-only flag, so a tab shown while the run is active is locked as it
// appears, and every locked document gets its own flag back when the run
// ends (documents of undecodable files and the notice tab stay read-only).
#pragma once

#include <QObject>
#include <map>

#include "editor/scintilla_editor.h"
#include "project/document_table.h"
#include "runner/run_host.h"

class QPushButton;

namespace tovaro {

class BuildOptionsBar;
class ChangeMarker;
class FileOpener;
class FileSaver;
class LineMarker;
class TabDocuments;

class MainWindowRunHost : public QObject, public RunHost {
  Q_OBJECT
 public:
  struct Parts {
    TabDocuments* tabs = nullptr;
    FileOpener* opener = nullptr;
    FileSaver* saver = nullptr;
    ChangeMarker* changeMarker = nullptr;
    BuildOptionsBar* buildOptions = nullptr;
    LineMarker* lineMarker = nullptr;
    OutputPane* outputPane = nullptr;
    QPushButton* runButton = nullptr;         // 超级按钮EX1
    QPushButton* errorCountButton = nullptr;  // 超级按钮EX4
  };
  explicit MainWindowRunHost(const Parts& parts, QObject* parent = nullptr);

  std::string currentTabPath() const override;
  std::string currentTabTitle() const override;
  TextEncoding currentTabEncoding() const override;
  bool currentTabModified() const override;
  bool saveCurrentTab() override;
  std::string projectKind() const override;

  void setEditorReadOnly(bool readOnly) override;
  OutputPane& outputPane() override { return *parts_.outputPane; }
  void showErrorCount(int64_t count) override;
  void showRunning(bool running) override;
  void gotoAndMarkLine(int line) override;

 private:
  // Locks the current tab's document, remembering its own flag.
  void lockCurrentDocument();
  // Gives the current tab's document back the flag it had before the lock.
  void restoreCurrentDocument();
  void onTabShown(int tab);

  Parts parts_;
  bool locked_ = false;
  DocumentTable<bool> lockedDocuments_{this};  // document → its flag before the lock
};

}  // namespace tovaro
