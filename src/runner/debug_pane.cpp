/*
 * Fills the two views from the debugger's messages and turns the user's choices into signals,
 * without fetching anything itself. Opening a value or activating the "more" entry emits
 * expandRequested; the answer comes back later through addChildren, which finds the value in the
 * tree by its id. Each new pause or frame replaces the whole variable tree, so an answer whose id
 * is no longer there is dropped.
 */
#include "runner/debug_pane.h"

#include <QHeaderView>
#include <QListWidget>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tovaro {
namespace {

// Item data: the value's id (children are asked for by it), whether its
// children were asked for, and for the "more" entry where the next start.
constexpr int kIdRole = Qt::UserRole;
constexpr int kAskedRole = Qt::UserRole + 1;
// Left unset on ordinary entries: their data is then an invalid QVariant, which is how
// onItemActivated tells them from a "more" entry.
constexpr int kMoreRole = Qt::UserRole + 2;

}  // namespace

DebugPane::DebugPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("调试窗格"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* split = new QSplitter(Qt::Vertical, this);
  layout->addWidget(split);

  callStack_ = new QListWidget(split);
  callStack_->setObjectName(QStringLiteral("调用栈"));
  variables_ = new QTreeWidget(split);
  variables_->setObjectName(QStringLiteral("变量"));
  variables_->setColumnCount(3);
  variables_->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("值"), QStringLiteral("类型")});
  variables_->header()->setSectionResizeMode(QHeaderView::Interactive);
  variables_->setColumnWidth(0, 110);
  variables_->setColumnWidth(1, 160);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 3);

  // The row is -1 when no frame is current, as in an emptied list.
  connect(callStack_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) emit frameChosen(row);
  });
  connect(variables_, &QTreeWidget::itemExpanded, this, &DebugPane::onItemExpanded);
  connect(variables_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item, int) { onItemActivated(item); });
}

void DebugPane::showPause(const DebugMessage& pause) {
  // Filling the list and choosing row 0 would emit frameChosen, asking for variables that this
  // pause already carries.
  callStack_->blockSignals(true);
  callStack_->clear();
  for (const DebugFrame& frame : pause.frames)
    callStack_->addItem(QStringLiteral("%1  (%2:%3)")
                            .arg(QString::fromStdString(frame.method), QString::fromStdString(frame.source))
                            .arg(frame.line));
  callStack_->setCurrentRow(0);
  callStack_->blockSignals(false);
  showVariables(pause);
}

void DebugPane::showVariables(const DebugMessage& variables) {
  variables_->clear();
  for (const DebugVariable& variable : variables.variables) addVariable(nullptr, variable);
}

void DebugPane::clearPause() {
  callStack_->blockSignals(true);
  callStack_->clear();
  callStack_->blockSignals(false);
  variables_->clear();
}

void DebugPane::addVariable(QTreeWidgetItem* parent, const DebugVariable& variable) {
  QStringList columns = {QString::fromStdString(variable.name), QString::fromStdString(variable.value),
                         QString::fromStdString(variable.type)};
  auto* item = parent ? new QTreeWidgetItem(parent, columns) : new QTreeWidgetItem(variables_, columns);
  item->setData(0, kIdRole, variable.id);
  // Id 0 marks a value that cannot be opened. The others have no child items yet, so Qt would show
  // no arrow unless told to.
  if (variable.id != 0) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

QTreeWidgetItem* DebugPane::findOpened(int id) const {
  for (QTreeWidgetItemIterator it(variables_); *it; ++it)
    if ((*it)->data(0, kIdRole).toInt() == id) return *it;
  return nullptr;
}

void DebugPane::onItemExpanded(QTreeWidgetItem* item) {
  int id = item->data(0, kIdRole).toInt();
  if (id == 0 || item->data(0, kAskedRole).toBool()) return;
  // Marked before asking, so closing and reopening the value does not request, and append, the
  // same children twice.
  item->setData(0, kAskedRole, true);
  emit expandRequested(id, 0);
}

// The "more" entry asks for the next elements of its value.
void DebugPane::onItemActivated(QTreeWidgetItem* item) {
  QVariant more = item->data(0, kMoreRole);
  if (!more.isValid() || !item->parent()) return;
  int id = item->parent()->data(0, kIdRole).toInt();
  // The parent's id is read before this. With the entry gone, the next elements are appended where
  // it stood.
  delete item;
  emit expandRequested(id, more.toInt());
}

void DebugPane::addChildren(const DebugMessage& children) {
  QTreeWidgetItem* parent = findOpened(children.number);
  if (!parent) return;
  for (const DebugVariable& child : children.variables) addVariable(parent, child);
  // A negative number means nothing is left; otherwise it is the start of the next request, so 100
  // leads to expandRequested(id, 100).
  if (children.more >= 0) {
    auto* more = new QTreeWidgetItem(parent, {QStringLiteral("……（更多）")});
    more->setData(0, kMoreRole, children.more);
  }
}

}  // namespace tovaro
