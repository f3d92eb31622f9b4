// The project-kind box follows the current file: a ".tq" tab chooses
// 中文封装, a ".java" tab 原生程序, unless a kind was chosen for that tab (in
// the box while it was current, or as a new project's kind), which it keeps.
// The notice tab and a window with no file leave the box as it is. The kind
// chosen for a tab is kept in its Document.
#pragma once

#include <QObject>
#include <map>
#include <string>

#include "editor/scintilla_editor.h"

class QComboBox;

namespace tovaro {

class FileOpener;
class TabDocuments;

class TabKinds : public QObject {
  Q_OBJECT
 public:
  TabKinds(TabDocuments& tabs, FileOpener& opener, QComboBox* kindBox, QObject* parent = nullptr);

  // The file at `path`, about to be opened, gets `kind` as its chosen kind.
  void chooseKindForFile(const std::string& path, const std::string& kind);

 private:
  // Puts the current tab's kind into the box.
  void showKindOfCurrentTab();
  void onKindChanged();

  TabDocuments& tabs_;
  QComboBox* box_;
  std::map<std::string, std::string> coming_;  // by path, until the file opens
  bool showing_ = false;                       // the box changes by our hand
};

}  // namespace tovaro
