// The debugger's pane while a debug run is paused: the call stack (choosing
// a frame asks for its variables) and the chosen frame's variables with
// their values; a value that has elements or fields opens to show them,
// asked for when it is opened, a bounded number at a time.
#pragma once

#include <QWidget>

#include "runner/core/debug_protocol.h"

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tovaro {

class DebugPane : public QWidget {
  Q_OBJECT
 public:
  explicit DebugPane(QWidget* parent = nullptr);

  // A pause: its frames (the first chosen) and the first frame's variables.
  void showPause(const DebugMessage& pause);
  // The variables of the frame chosen last.
  void showVariables(const DebugMessage& variables);
  // The children of an opened value (and the "more" entry when there are more).
  void addChildren(const DebugMessage& children);
  // The program runs on: nothing to show until the next pause.
  void clearPause();

  QTreeWidget* variables() const { return variables_; }
  QListWidget* callStack() const { return callStack_; }

 signals:
  void frameChosen(int frame);
  void expandRequested(int id, int start);

 private:
  void addVariable(QTreeWidgetItem* parent, const DebugVariable& variable);
  void onItemExpanded(QTreeWidgetItem* item);
  void onItemActivated(QTreeWidgetItem* item);
  QTreeWidgetItem* findOpened(int id) const;

  QListWidget* callStack_;
  QTreeWidget* variables_;
};

}  // namespace tovaro
