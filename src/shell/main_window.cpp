#include "shell/main_window.h"

namespace tovaro {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("MainWindow");
  setWindowTitle(QStringLiteral("V1.1.2Tovaro"));
  setGeometry(50, 50, 1218, 700);
}

}  // namespace tovaro
