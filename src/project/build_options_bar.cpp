#include "project/build_options_bar.h"

#include <QComboBox>

#include "project/project_template.h"

namespace tovaro {

namespace {

QComboBox* makeBox(QWidget* parent, const char* name, QRect place, const QStringList& items, const QString& text) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setGeometry(place);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems(items);
  int item = box->findText(text);
  if (item >= 0)
    box->setCurrentIndex(item);
  else
    box->setEditText(text);  // the initial text need not be one of the items
  return box;
}

}  // namespace

BuildOptionsBar::BuildOptionsBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BuildOptionsBar"));
  resize(298, 36);
  mode_ = makeBox(this, "组合框EX1", QRect(4, 3, 96, 30), {QStringLiteral("Compilation"), QStringLiteral("Ddebug")},
                  QStringLiteral("Debug"));
  kind_ = makeBox(this, "组合框EX2", QRect(104, 3, 190, 30),
                  {kKindWindowProgram, kKindPlainJava, kKindChineseSource}, kKindPlainJava);
}

std::string BuildOptionsBar::projectKind() const { return kind_->currentText().toStdString(); }

}  // namespace tovaro
