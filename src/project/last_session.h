// Reopen last session: the files open at exit, with their caret lines, are
// remembered in the settings (session/reopenLastFiles) and reopened at the
// next start. Only the files on disk: unsaved edits have their recovery
// copies and their own offer.
#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "editor/editor_feature.h"
#include "editor/scintilla_editor.h"
#include "project/core/session_files.h"

namespace tovaro {

class FileOpener;
class TabDocuments;

// A feature of the visible editor: a tab's caret is lost when another tab
// shows, so it is noted as it moves.
class LastSession : public QObject, public EditorFeature {
  Q_OBJECT
 public:
  LastSession(TabDocuments& tabs, FileOpener& opener, QObject* parent = nullptr);

  // Writes the list of the open files' tabs.
  void remember();
  // Opens the remembered files that still exist, in their order; each gets
  // its caret line, and the one current at exit is current again.
  void reopen();

 private:
  void onUpdateUi(const UpdateUi&) override;
  void onFileOpened(int tab);

  TabDocuments& tabs_;
  FileOpener& opener_;
  std::vector<SessionFile> coming_;  // being reopened
  std::string current_;              // the path to make current once all are open
};

}  // namespace tovaro
