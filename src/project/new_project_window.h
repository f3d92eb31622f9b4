// NewProjectWindow: asks for a project name, a package name, a class name, a
// parent path and a program kind, and makes the project. Shown modally; its
// fields are not remembered between uses. It has no frame: it is moved by
// dragging its title area.
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tovaro {

class NewProjectWindow : public QDialog {
  Q_OBJECT
 public:
  // Shows a folder chooser: (parent, title, start folder) → the chosen folder or "".
  using FolderChooser = std::function<QString(QWidget*, const QString&, const QString&)>;

  // Makes the default project folder and puts it into the path box.
  explicit NewProjectWindow(QWidget* parent = nullptr);

  // Click of 按钮_打开: a chosen folder replaces the path box's text.
  void browseProjectPath();
  // Click of title5: makes the project; on success emits projectCreated and
  // closes. An empty field or an unknown kind leaves the window open and
  // says what is missing (缺项提示), with the keys in the first empty field.
  void createProject();

  void setFolderChooser(FolderChooser chooser) { chooser_ = std::move(chooser); }
  // The chosen program kind.
  QString kind() const;

 signals:
  // The new source file: the main window opens it (pendingPath, then
  // openPendingFile 1 ms later).
  void projectCreated(const QString& path);

 private:
  QLineEdit* projectName_;
  QLineEdit* packageName_;
  QLineEdit* className_;
  QLineEdit* path_;
  QComboBox* kind_;
  QLabel* missing_;
  FolderChooser chooser_;
};

}  // namespace tovaro
