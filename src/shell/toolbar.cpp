/*
 * Lays out the toolbar's buttons and separators at fixed positions and passes each click on as the
 * item's number. The object names given in the constructor are also the way back to a button:
 * itemButton searches by them, and redrawIcons relies on itemButton.
 */
#include "shell/toolbar.h"

#include <QFrame>
#include <QToolButton>

#include "shell/icons.h"

namespace tovaro {
namespace {

// What each item does and its key; the separators have none.
const char* const kTips[Toolbar::kItemCount + 1] = {
    "",
    "第一个文件：切换到第一个打开的文件",
    "最后一个文件：切换到最后一个打开的文件",
    "",
    "新建工程：按模板新建一个项目并打开它的源文件",
    "打开源码：打开 .tq 或 .java 文件（Ctrl+O）\n右键：最近打开的文件和示例程序",
    "打开工程文件夹：打开一个文件夹里的全部源文件",
    "保存当前文件（Ctrl+S）",
    "全部保存：保存所有打开的文件（Ctrl+Shift+S）",
    "",
    "暂无功能",
    "配色：编辑编辑器的颜色\n右键：选择配色方案（浅色、深色）",
    ""};

}  // namespace

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {
  setObjectName("工具条EX1");
  // x is the left side of the next item. Two buttons put separator 3 at 50, and its single pixel
  // puts item 4 at 51.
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
    // A click leaves the keyboard focus where it was, for instance in the editor.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QString::fromUtf8(kTips[item]));
    connect(button, &QToolButton::clicked, this, [this, item] { emit itemClicked(item); });
    x += 25;
  }
}

void Toolbar::redrawIcons() {
  for (int item = 1; item <= kItemCount; ++item)
    if (QToolButton* button = itemButton(item)) button->setIcon(toolbarIcon(item));
}

// Separators carry another name, so for them the search gives nullptr and redrawIcons passes over
// them.
QToolButton* Toolbar::itemButton(int item) const {
  return findChild<QToolButton*>(QStringLiteral("toolbarItem%1").arg(item));
}

}  // namespace tovaro
