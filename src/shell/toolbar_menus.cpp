/*
 * Attaches right-click menus to widgets and supplies the section that lists example files. A menu
 * is put together at the moment of the click by running its sections in order, so each section can
 * show the state of that moment.
 */
#include "shell/toolbar_menus.h"

#include <QMenu>
#include <QToolButton>
#include <filesystem>

#include "project/core/example_copies.h"

namespace tovaro {

void installRightClickMenu(QWidget* button, std::vector<MenuSection> sections) {
  button->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(button, &QWidget::customContextMenuRequested, button,
                   [button, sections = std::move(sections)](const QPoint& at) {
                     QMenu menu(button);
                     menu.setObjectName("rightClickMenu");
                     for (const MenuSection& fill : sections) {
                       // Asked before each section, so the first one gets no line above it, nor
                       // does one that follows only empty sections.
                       if (!menu.isEmpty()) menu.addSeparator();
                       fill(menu);
                     }
                     if (menu.isEmpty()) return;
                     // exec returns when the menu closes, so the menu can live on the stack.
                     menu.exec(button->mapToGlobal(at));
                     // The menu took the activation; the window gets it back.
                     button->window()->activateWindow();
                   });
}

MenuSection examplesSection(std::string folder, std::function<std::string()> documents,
                            std::function<void(const std::string& path)> open,
                            std::function<void(const QString& line)> report) {
  // Captured by value, since the section is kept and run long after this function has returned.
  return [=](QMenu& menu) {
    QMenu* examples = menu.addMenu(QStringLiteral("示例"));
    examples->setObjectName("示例");
    std::vector<std::string> files = listExamples(folder);
    if (files.empty()) examples->addAction(QStringLiteral("（没有示例）"))->setEnabled(false);
    for (const std::string& file : files) {
      QString name = QString::fromStdString(std::filesystem::path(file).filename().string());
      QObject::connect(examples->addAction(name), &QAction::triggered, examples, [=] {
        // The target folder is asked for when an example is chosen, so a folder changed in the
        // meantime is respected. An empty result means that the copy failed.
        std::string copy = copyExample(file, documents());
        if (copy.empty())
          report(QStringLiteral("无法把示例 %1 复制到文档文件夹。").arg(name));
        else
          open(copy);
      });
    }
  };
}

}  // namespace tovaro
