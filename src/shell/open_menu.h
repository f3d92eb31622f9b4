// The right-click menu of toolbar item 5 (open). It is built from sections,
// each filled by its owner (the examples here; others may add theirs), with
// a separator between sections. Item 5's left click is not changed.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QToolButton;

namespace tovaro {

using OpenMenuSection = std::function<void(QMenu& menu)>;

// Shows the menu of `sections` on a right click of `button`.
void installOpenMenu(QToolButton* button, std::vector<OpenMenuSection> sections);

// The 示例 submenu: the shipped examples of `folder`; choosing one copies it
// into `documents()` (copyExample) and hands the copy to `open`, or reports a
// failure through `report`.
OpenMenuSection examplesSection(std::string folder, std::function<std::string()> documents,
                                std::function<void(const std::string& path)> open,
                                std::function<void(const QString& line)> report);

}  // namespace tovaro
