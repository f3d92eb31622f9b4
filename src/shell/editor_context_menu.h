// The editor's own right-click menu (also the Menu key), in place of the
// component's, which never opens: undo, redo, cut, copy, paste, select all,
// then the sections others add (find and go to line; a later feature adds
// its own entries with addSection). Each editing entry acts as its key does,
// by the same key events, so the editor's key routines see it.
#pragma once

#include <QObject>
#include <vector>

#include "shell/toolbar_menus.h"

class QMenu;
class QPoint;
class QsciScintillaBase;

namespace tovaro {

class EditorContextMenu : public QObject {
  Q_OBJECT
 public:
  explicit EditorContextMenu(QsciScintillaBase* component);

  // Adds a section below those added before, after a separator.
  void addSection(MenuSection section);
  // Builds the menu as it would open now (the caller owns it).
  QMenu* buildMenu() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addEditEntries(QMenu& menu) const;
  void popUp(const QPoint& at);

  QsciScintillaBase* component_;
  std::vector<MenuSection> sections_;
};

}  // namespace tovaro
