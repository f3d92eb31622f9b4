// The program's main window. It wires the subsystems together; the work is
// done in them.
#pragma once

#include <QWidget>

namespace tovaro {

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace tovaro
