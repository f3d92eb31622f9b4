// NavigatorBar: the strip above the editor with three drop-down boxes. The first
// lists the lines of the current text that contain "(", the third those that
// contain "public" (letter case ignored), the middle one the open tabs. Each list
// is built afresh when its box opens; choosing a line jumps there, choosing a
// tab switches to it.
#pragma once

#include <QComboBox>
#include <QWidget>
#include <string_view>

class QLabel;

namespace tovaro {

class LineMarker;
class TabDocuments;

// A combo box that says when its list is about to open, so the list can be
// filled from the current state first.
class OpeningComboBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 signals:
  void aboutToOpen();
};

class NavigatorBar : public QWidget {
  Q_OBJECT
 public:
  // Place it at (2, 90) of the main window; its width follows the tab strip
  // and the boxes spread over it.
  NavigatorBar(TabDocuments& tabs, LineMarker& marker, QWidget* parent = nullptr);

  // Fills `box` with the lines of the current text that contain `word`.
  void fillLinesContaining(QComboBox* box, std::string_view word);
  // Moves the caret and the line marker to the first line that contains the
  // chosen entry's text (letter case exact); nothing when no line does.
  void jumpToChosenLine(QComboBox* box);
  // Fills `box` with the titles of the tabs from 1 on; entry data = tab index.
  void fillOpenFilesList(QComboBox* box);
  // Makes the tab of the files box's chosen entry current.
  void switchToChosenFile();

  QComboBox* methodsBox() const { return methods_; }
  QComboBox* filesBox() const { return files_; }
  QComboBox* publicBox() const { return publics_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void spreadBoxes();

  TabDocuments& tabs_;
  LineMarker& marker_;
  OpeningComboBox* methods_;
  OpeningComboBox* files_;
  OpeningComboBox* publics_;
  QLabel* methodsIcon_;
  QLabel* filesIcon_;
  QLabel* publicsIcon_;
};

}  // namespace tovaro
