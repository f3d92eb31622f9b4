// The one place where a component's notifications and its key, mouse and
// focus events enter the program: each becomes its event record
// (editor/editor_events.h) and goes to the entry's features in order, which
// may swallow a key or mouse event before the component sees it.
#pragma once

#include <QObject>

class QsciScintillaBase;

namespace tovaro {

struct EditorInstance;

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
  // A notification: the caret line is recorded first.
  template <class Event>
  void notify(Event event);
  bool route(QEvent* event);

  QsciScintillaBase* window_;
  EditorInstance& entry_;
};

}  // namespace tovaro
