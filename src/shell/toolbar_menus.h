// Right-click menus of toolbar items, built from sections, each filled by its
// owner, with a separator between sections: item 5 (open) has the examples
// (others may add theirs), item 11 (colours) the colour schemes; the run
// button has the debug run. The items' left clicks are not changed.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QToolButton;
class QWidget;

namespace tovaro {

using MenuSection = std::function<void(QMenu& menu)>;

// Shows the menu of `sections` on a right click of `button`.
void installRightClickMenu(QWidget* button, std::vector<MenuSection> sections);

// The 示例 submenu: the shipped examples of `folder`; choosing one copies it
// into `documents()` (copyExample) and hands the copy to `open`, or reports a
// failure through `report`.
MenuSection examplesSection(std::string folder, std::function<std::string()> documents,
                            std::function<void(const std::string& path)> open,
                            std::function<void(const QString& line)> report);

}  // namespace tovaro
