// No edit is lost without the user's word: closing the window, or one tab,
// while tabs hold unsaved edits asks first — 保存全部 (Enter), 不保存 or 取消
// (Escape). A save that fails cancels the close; its line in the output pane
// says why. When the session ends (a termination signal or the session
// manager) nothing is asked and nothing saved: a recovery copy of every
// unsaved tab is written instead.
#pragma once

#include <QObject>
#include <QStringList>
#include <vector>

class QWidget;

namespace tovaro {

class FileSaver;
class RecoveryKeeper;
class TabDocuments;
class UnsavedTabs;

class CloseGuard : public QObject {
  Q_OBJECT
 public:
  CloseGuard(TabDocuments& tabs, FileSaver& saver, const UnsavedTabs& unsaved, RecoveryKeeper& recovery,
             QWidget* window);

  // True when the window may close now.
  bool confirmWindowClose();
  // True when tab `tab` may close now.
  bool confirmTabClose(int tab);
  // Writes the recovery copies; later closes pass without a question.
  void endSession();

 private:
  enum class Answer { Save, Discard, Cancel };
  Answer ask(const std::vector<int>& tabs, bool oneTab);
  // Asks about `tabs` and acts on the answer; true when the close may go on.
  bool settle(const std::vector<int>& tabs, bool oneTab);

  TabDocuments& tabs_;
  FileSaver& saver_;
  const UnsavedTabs& unsaved_;
  RecoveryKeeper& recovery_;
  QWidget* window_;
  bool sessionEnding_ = false;
};

}  // namespace tovaro
