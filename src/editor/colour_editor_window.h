// The colour editor window: shows the raw text of the chosen colour file
// (Color.cr unless the dark scheme was chosen from its menu) and writes it
// back. What it saves takes effect at the next start; a scheme chosen from
// its menu is announced (schemeChosen) and applies at once. It has no
// frame: a drag anywhere on its background moves it.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace tovaro {

class ColourEditorWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ColourEditorWindow(QWidget* parent = nullptr);

  // Writes the edit box's text to the chosen colour file (GBK), replacing it.
  bool save();

 signals:
  // Another scheme was chosen and remembered.
  void schemeChosen();

 private:
  void showChosenFile();
  void addSchemeMenu();

  QPlainTextEdit* text_;
  QLabel* status_;
  bool crlf_ = true;
};

}  // namespace tovaro
