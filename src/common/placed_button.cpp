/*
 * Builds a push button that its parent widget owns and deletes, so callers must not delete the
 * returned pointer.
 */
#include "common/placed_button.h"

#include <QPushButton>

namespace tovaro {

QPushButton* placedButton(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setGeometry(place);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace tovaro
