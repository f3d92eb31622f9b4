// DropTarget: files dropped onto the main window (or onto the areas added to
// it, such as the editor) are handed to the handler one path at a time, in
// drop order.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace tovaro {

class DropTarget : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void(const QString& path)>;
  explicit DropTarget(QObject* parent = nullptr);
  ~DropTarget() override;

  void registerWindow(QWidget* window, Handler handler);
  // A child that takes drops itself (the editor's viewport): its file drops
  // go to the handler too; other drops keep their own course.
  void addArea(QWidget* area);
  void unregisterWindow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> watched_;
  Handler handler_;
};

}  // namespace tovaro
