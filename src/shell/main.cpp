#include <QApplication>

#include "shell/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tovaro::MainWindow window;
  window.show();
  return app.exec();
}
