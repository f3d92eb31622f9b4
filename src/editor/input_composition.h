// Whether an input method is composing in an editor. The component shows the
// composition (preedit) text inside the document, and each of its characters
// is reported as an added character, so whatever reacts to typing asks here
// first and leaves uncommitted text alone.
#pragma once

#include <QObject>

class QsciScintillaBase;

namespace tovaro {

class InputComposition : public QObject {
  Q_OBJECT
 public:
  // Watches the input-method events of `window`; a child of it.
  explicit InputComposition(QsciScintillaBase* window);

  // The composition of `window`, or nullptr when none watches it.
  static InputComposition* of(const QsciScintillaBase* window);
  // True while `window` holds uncommitted composition text.
  static bool composingIn(const QsciScintillaBase* window);

  bool composing() const { return composing_; }

 signals:
  // A composition ended without committing anything (cancelled, or emptied).
  void cancelled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool composing_ = false;
};

}  // namespace tovaro
