/*
 * Gives the host's whole rectangle to its direct child components at each resize; components
 * nested deeper are left alone.
 */
#include "editor/editor_host.h"

#include <Qsci/qsciscintillabase.h>

namespace tovaro {

EditorHost::EditorHost(QWidget* parent) : QWidget(parent) {}

void EditorHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (auto* component : findChildren<QsciScintillaBase*>(Qt::FindDirectChildrenOnly))
    component->setGeometry(rect());
}

}  // namespace tovaro
