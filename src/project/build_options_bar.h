// BuildOptionsBar: the small bar in the main window's title area. Its
// project-kind box tells the translator and the run pipeline what
// kind of program the current file is; the build-mode box is read
// by nothing. Both are drop-down lists: only their items can be chosen
// (the build-mode box starts with a text that is none of its items).
#pragma once

#include <QWidget>
#include <string>

class QComboBox;

namespace tovaro {

class BuildOptionsBar : public QWidget {
  Q_OBJECT
 public:
  // Place it at (310, 7) of the main window.
  explicit BuildOptionsBar(QWidget* parent = nullptr);

  // The project-kind box's text, compared exactly by its users.
  std::string projectKind() const;
  QComboBox* kindBox() const { return kind_; }
  QComboBox* modeBox() const { return mode_; }

 private:
  QComboBox* mode_;
  QComboBox* kind_;
};

}  // namespace tovaro
