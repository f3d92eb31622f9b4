#include "shell/toolbar.h"

#include <QFrame>
#include <QToolButton>

#include "shell/icons.h"

namespace tovaro {
namespace {

const char* const kTips[Toolbar::kItemCount + 1] = {
    "", "第一个文件", "最后一个文件", "", "新建工程", "打开源码", "打开工程文件夹", "保存", "全部保存",
    "", "",           "配色",         ""};

}  // namespace

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {
  setObjectName("工具条EX1");
  int x = 0;
  for (int item = 1; item <= kItemCount; ++item) {
    if (isSeparator(item)) {
      auto* line = new QFrame(this);
      line->setObjectName(QStringLiteral("toolbarSeparator%1").arg(item));
      line->setGeometry(x, 5, 1, 20);
      x += 1;
      continue;
    }
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("toolbarItem%1").arg(item));
    button->setGeometry(x, 2, 25, 26);
    button->setIcon(toolbarIcon(item));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QString::fromUtf8(kTips[item]));
    connect(button, &QToolButton::clicked, this, [this, item] { emit itemClicked(item); });
    x += 25;
  }
}

QToolButton* Toolbar::itemButton(int item) const {
  return findChild<QToolButton*>(QStringLiteral("toolbarItem%1").arg(item));
}

}  // namespace tovaro
