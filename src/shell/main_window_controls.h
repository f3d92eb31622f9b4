// The controls of the main window, created at their design places under
// their names (objectName).
#pragma once

class QLabel;
class QFrame;
class QPushButton;
class QTimer;
class QTreeWidget;
class QWidget;

namespace tovaro {

class EditorHost;
class OutputPane;
class TabStrip;
class Toolbar;

struct MainWindowControls {
  Toolbar* toolbar = nullptr;                    // 工具条EX1
  QPushButton* runButton = nullptr;              // 超级按钮EX1
  QPushButton* spareButton = nullptr;            // 超级按钮EX3
  QPushButton* errorCountButton = nullptr;       // 超级按钮EX4
  QPushButton* completionCountButton = nullptr;  // 超级按钮EX5
  QPushButton* className = nullptr;              // 类名
  QWidget* windowButtons = nullptr;              // ControlButtonContainer
  QPushButton* minimiseButton = nullptr;         // small
  QPushButton* maximiseButton = nullptr;         // big
  QPushButton* closeButton = nullptr;            // close
  QLabel* programIcon = nullptr;                 // 图片框EX1
  TabStrip* tabStrip = nullptr;                  // 高级选择夹1
  EditorHost* editorHost = nullptr;              // 标签1
  OutputPane* outputPane = nullptr;              // 编辑框EX1
  QFrame* splitterPlace = nullptr;               // 分隔条1
  QTreeWidget* completionList = nullptr;         // 智能提示
  QTreeWidget* systemCompletionList = nullptr;   // 智能提示_系统
  QTimer* layoutTimer = nullptr;                 // 微调
  QTimer* unsavedMarkerTimer = nullptr;          // 未保存标识
};

MainWindowControls createMainWindowControls(QWidget* window);

}  // namespace tovaro
