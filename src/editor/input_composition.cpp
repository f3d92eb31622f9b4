#include "editor/input_composition.h"

#include <Qsci/qsciscintillabase.h>

#include <QInputMethodEvent>

namespace tovaro {

InputComposition::InputComposition(QsciScintillaBase* window) : QObject(window) {
  window->installEventFilter(this);
}

InputComposition* InputComposition::of(const QsciScintillaBase* window) {
  if (!window) return nullptr;
  return window->findChild<InputComposition*>(QString(), Qt::FindDirectChildrenOnly);
}

bool InputComposition::composingIn(const QsciScintillaBase* window) {
  InputComposition* composition = of(window);
  return composition && composition->composing();
}

bool InputComposition::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::InputMethod) return false;
  auto* input = static_cast<QInputMethodEvent*>(event);
  bool wasComposing = composing_;
  // The state holds while the component handles the event: it inserts either
  // the commit string (committed text) or, without one, the preedit string.
  composing_ = input->commitString().isEmpty() && !input->preeditString().isEmpty();
  if (wasComposing && input->commitString().isEmpty() && input->preeditString().isEmpty()) emit cancelled();
  return false;
}

}  // namespace tovaro
