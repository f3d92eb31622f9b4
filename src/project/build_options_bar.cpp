#include "project/build_options_bar.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

#include "project/core/project_template.h"

namespace tovaro {

namespace {

// Opens the box's list on a click into its text.
class ListOpener : public QObject {
 public:
  explicit ListOpener(QComboBox* box) : QObject(box), box_(box) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      box_->showPopup();
      return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) return true;  // no word selection
    return QObject::eventFilter(watched, event);
  }

 private:
  QComboBox* box_;
};

QComboBox* makeBox(QWidget* parent, const char* name, QRect place, const QStringList& items,
                   const QString& text) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setGeometry(place);
  // Editable only so that the initial text need not be an item; nothing can
  // be typed, and a click anywhere on the box opens its list.
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->lineEdit()->setReadOnly(true);
  box->lineEdit()->installEventFilter(new ListOpener(box));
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
  mode_ = makeBox(this, "组合框EX1", QRect(4, 3, 96, 30),
                  {QStringLiteral("Compilation"), QStringLiteral("Ddebug")}, QStringLiteral("Debug"));
  kind_ = makeBox(this, "组合框EX2", QRect(104, 3, 190, 30),
                  {kKindWindowProgram, kKindPlainJava, kKindChineseSource}, kKindPlainJava);
  mode_->setToolTip(QStringLiteral("编译方式（暂不影响运行）"));
  kind_->setToolTip(QStringLiteral(
      "项目类型：原生程序 = .java 文件，中文封装 = .tq 文件（先翻译再编译），窗口程序 = JavaFX "
      "窗口程序。\n打开或切换文件时自动选择；为某个文件选过的类型会记住。"));
}

std::string BuildOptionsBar::projectKind() const { return kind_->currentText().toStdString(); }

}  // namespace tovaro
