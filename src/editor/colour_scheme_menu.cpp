/*
 * Builds the scheme entries and their confirmation text; picking an entry stores the choice first
 * and then tells the callback whether that worked.
 */
#include "editor/colour_scheme_menu.h"

#include <QActionGroup>
#include <QMenu>

#include "editor/core/colour_files.h"

namespace tovaro {

QString colourSchemeChosenText(const QString& name, bool remembered) {
  return remembered ? QStringLiteral("已选择%1配色。").arg(name) : QStringLiteral("无法保存配色方案的选择。");
}

void addColourSchemeEntries(QMenu& menu, std::function<void(const QString& name, bool remembered)> chosen) {
  // An action group is exclusive by default, so checking one entry unchecks the others. The menu
  // owns it.
  auto* group = new QActionGroup(&menu);
  std::string current = chosenColourFile();
  for (const ColourSchemeFile& scheme : colourSchemes()) {
    QAction* action = menu.addAction(QString::fromStdString(scheme.name));
    action->setCheckable(true);
    action->setChecked(scheme.fileName == current);
    group->addAction(action);
    QObject::connect(action, &QAction::triggered, &menu, [scheme, name = action->text(), chosen] {
      chosen(name, chooseColourFile(scheme.fileName));
    });
  }
}

}  // namespace tovaro
