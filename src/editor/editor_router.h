// The one place where a component's notifications and its key, mouse and
// focus events enter the program. Notifications (the SCN_* signals) go to the
// entry's host procedure; key, mouse and focus events of the component and
// its viewport are translated into Windows messages with virtual-key codes
// and go to the entry's window procedure, which may swallow them.
#pragma once

#include <QObject>

class QsciScintillaBase;

namespace tovaro {

struct EditorInstance;
struct EditorNotification;

class EditorRouter : public QObject {
  Q_OBJECT
 public:
  // Routes the events of `window` to `entry` until the window or the entry
  // goes (the window owns the router; the entry deletes it when it goes first).
  EditorRouter(QsciScintillaBase* window, EditorInstance& entry);

  // The entry whose events `window` routes; nullptr when none.
  static EditorInstance* entryOf(const QsciScintillaBase* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void notify(const EditorNotification& notification);

  QsciScintillaBase* window_;
  EditorInstance& entry_;
};

}  // namespace tovaro
