// The command toolbar: twelve items, 25 pixels wide each with a
// 16×16 icon, except the 1-pixel separators 3, 9 and 12. A click reports the
// item's 1-based index (separators counted).
#pragma once

#include <QWidget>

class QToolButton;

namespace tovaro {

class Toolbar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kItemCount = 12;
  // The items with a command, by their 1-based index; 10 is a blank button.
  enum Item : int {
    kFirstFile = 1,
    kLastFile = 2,
    kNewProject = 4,
    kOpenSource = 5,
    kOpenProjectFolder = 6,
    kSave = 7,
    kSaveAll = 8,
    kColours = 11,
  };
  explicit Toolbar(QWidget* parent = nullptr);

  static bool isSeparator(int item) { return item == 3 || item == 9 || item == 12; }
  // The button of a non-separator item (objectName "toolbarItemN"), or nullptr.
  QToolButton* itemButton(int item) const;
  // Draws the items' icons again (after setIconsForDarkGround).
  void redrawIcons();

 signals:
  void itemClicked(int item);
};

}  // namespace tovaro
