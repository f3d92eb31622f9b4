#include "shell/style_sheet.h"

namespace tovaro {

QString mainWindowStyleSheet() {
  return QStringLiteral(R"(
#MainWindow { background: #eef0f3; }
QWidget { font-family: "Noto Sans CJK SC", "Noto Sans", sans-serif; font-size: 12px; color: #2b2f36; }
QToolButton { border: 1px solid transparent; border-radius: 3px; background: transparent; }
QToolButton:hover { background: #dfe4ec; border-color: #c9d1dd; }
QToolButton:pressed { background: #cfd7e4; }
#工具条EX1 QFrame { background: #c3c9d2; }
QPushButton { background: #ffffff; border: 1px solid #cbd1da; border-radius: 3px; padding: 0 6px; }
QPushButton:hover { background: #f5f8fc; border-color: #9fb3cf; }
QPushButton:pressed { background: #e3e9f2; }
#超级按钮EX1 { color: #1f7a35; font-weight: bold; text-align: left; padding-left: 8px; }
#超级按钮EX4 { color: #b3261e; }
#类名 { background: transparent; border: none; font-weight: bold; color: #3c4a5c; }
#small, #big, #close { border: none; border-radius: 6px; padding: 0; }
#small { background: #f4bf4f; }
#big { background: #3fbf5a; }
#close { background: #ed6a5e; }
#small:hover { background: #e0a92f; }
#big:hover { background: #2fa548; }
#close:hover { background: #d9483b; }
#高级选择夹1 { background: #ffffff; border: 1px solid #d3d8e0; }
QTabBar::tab { background: #e8ebf0; border: 1px solid #d3d8e0; border-bottom: none; padding: 5px 12px;
               margin-right: 1px; min-width: 40px; color: #4a5260; }
QTabBar::tab:selected { background: #ffffff; color: #1d2330; font-weight: bold; }
QTabBar::tab:hover:!selected { background: #f3f5f8; }
#编辑框EX1 { background: #ffffff; border: 1px solid #d3d8e0;
             font-family: "Noto Sans Mono CJK SC", monospace; font-size: 12px; }
#分隔条1 { background: transparent; }
QTreeWidget { background: #ffffff; border: 1px solid #b9c2cf; }
#ColourEditorWindow { background: #f7f8fa; border: 1px solid #9aa5b4; }
#title4 { font-size: 15px; font-weight: bold; }
#编辑框_包名 { background: #ffffff; border: 1px solid #d3d8e0; font-family: "Noto Sans Mono CJK SC", monospace; }
#Pull3 { border-left: none; border-top-left-radius: 0; border-bottom-left-radius: 0; }
)");
}

}  // namespace tovaro
