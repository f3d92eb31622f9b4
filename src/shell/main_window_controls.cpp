/*
 * Builds the main window's child widgets and two timers at fixed starting positions and returns
 * plain pointers to them. Each object gets a Qt parent, the window or a container inside it, which
 * deletes it, so the returned struct owns nothing and its pointers must not be used once the
 * window is gone. No signals are connected and no timer is started here; that is left to the code
 * that receives the struct.
 */
#include "shell/main_window_controls.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "common/placed_button.h"
#include "editor/editor_host.h"
#include "project/change_marker.h"
#include "project/tab_strip.h"
#include "runner/output_pane.h"
#include "shell/icons.h"
#include "shell/toolbar.h"

namespace tovaro {
namespace {

// Returns the widget under its own type, so creating, naming and placing fit in one expression.
// The coordinates are relative to the widget's parent.
template <typename Widget>
Widget* place(Widget* widget, const char* name, int x, int y, int width, int height) {
  widget->setObjectName(QString::fromUtf8(name));
  widget->setGeometry(x, y, width, height);
  return widget;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y, int width,
                    int height) {
  return placedButton(parent, name, caption, QRect(x, y, width, height));
}

// Both lists share row and size, and only x differs: the one at 30 ends at 327, six pixels before
// the one at 333.
QTreeWidget* completionList(QWidget* parent, const char* name, int x) {
  auto* list = place(new QTreeWidget(parent), name, x, 410, 297, 230);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  // An explicit hide also keeps the list hidden when the window is first shown, which would
  // otherwise show its children.
  list->hide();  // shown by code completion
  return list;
}

}  // namespace

MainWindowControls createMainWindowControls(QWidget* window) {
  MainWindowControls c;
  // The toolbar spans x 40 to 970, across the buttons at 609 to 954. Later siblings stack on top,
  // so it must be created before them or it would cover them.
  c.toolbar = place(new Toolbar(window), "工具条EX1", 40, 10, 930, 30);
  c.runButton = button(window, "超级按钮EX1", QStringLiteral("本地 Windows 调试器"), 609, 10, 170, 30);
  // A spare button: its caption and nothing more.
  QPushButton* spareButton = button(window, "超级按钮EX3", QStringLiteral("0"), 780, 10, 50, 30);
  c.errorCountButton = button(window, "超级按钮EX4", QStringLiteral("0"), 840, 10, 50, 30);
  c.completionCountButton = button(window, "超级按钮EX5", QStringLiteral("0"), 904, 10, 50, 30);
  c.fileNameButton = button(window, "类名", productCaption(), 980, 10, 130, 25);

  // The three buttons inside are placed relative to this container: close, at 53, sits at 1183 in
  // the window.
  c.windowButtons = place(new QWidget(window), "ControlButtonContainer", 1130, 10, 70, 16);
  c.minimiseButton = button(c.windowButtons, "small", QString(), 3, 1, 13, 13);
  c.maximiseButton = button(c.windowButtons, "big", QString(), 28, 1, 13, 13);
  c.closeButton = button(c.windowButtons, "close", QString(), 53, 1, 13, 13);
  c.runButton->setToolTip(QStringLiteral("运行当前文件；运行时再按一次停止并返回编辑（F5）"));
  spareButton->setToolTip(QStringLiteral("保留，暂不计数"));
  c.errorCountButton->setToolTip(
      QStringLiteral("编译错误数：上次运行时编译器报告的错误行数（F4 / Shift+F4 逐条查看）"));
  c.completionCountButton->setToolTip(QStringLiteral("智能提示条数：当前补全列表中的候选项数目"));
  c.fileNameButton->setToolTip(QStringLiteral("当前文件名；红色带 * 表示有未保存的修改（Ctrl+S 保存）"));
  c.minimiseButton->setToolTip(QStringLiteral("最小化"));
  c.maximiseButton->setToolTip(QStringLiteral("最大化 / 还原"));
  c.closeButton->setToolTip(QStringLiteral("关闭"));

  c.programIcon = place(new QLabel(window), "图片框EX1", 10, 10, 20, 20);
  c.programIcon->setPixmap(programIcon().pixmap(QSize(16, 16)));
  c.programIcon->setAlignment(Qt::AlignCenter);

  c.tabStrip = place(new TabStrip(window), "高级选择夹1", 1, 55, 539, 316);
  c.editorHost = place(new EditorHost(window), "标签1", 2, 90, 75, 249);
  // Read-only until a run takes input; it refuses drops (dropped files go to
  // the window).
  c.outputPane = place(new OutputPane(window), "编辑框EX1", 898, 58, 302, 502);
  c.outputPane->setFocusPolicy(Qt::ClickFocus);  // the editor has the keys at start
  c.splitterPlace = place(new QFrame(window), "分隔条1", 889, 58, 10, 582);

  c.completionList = completionList(window, "智能提示", 333);
  c.systemCompletionList = completionList(window, "智能提示_系统", 30);

  // The layout runs once after any of its inputs changed, not on a clock.
  c.layoutTimer = new QTimer(window);
  c.layoutTimer->setObjectName("微调");
  // Restarting a pending single-shot timer only replaces its timeout, so several changes in a row
  // lead to one layout when control returns to the event loop.
  c.layoutTimer->setSingleShot(true);
  c.layoutTimer->setInterval(0);
  c.unsavedMarkerTimer = new QTimer(window);
  c.unsavedMarkerTimer->setObjectName("未保存标识");
  // This one repeats, every half second once started.
  c.unsavedMarkerTimer->setInterval(500);
  return c;
}

}  // namespace tovaro
