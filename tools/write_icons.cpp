// Writes the program's icon as PNG files in the freedesktop icon-theme
// layout, for installing: write_icons FOLDER makes
// FOLDER/hicolor/NxN/apps/tovaro.png for the usual sizes.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "shell/icons.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_icons FOLDER\n");
    return 2;
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    if (!QDir().mkpath(folder) || !tovaro::programIconImage(size).save(folder + "/tovaro.png")) {
      std::fprintf(stderr, "write_icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
