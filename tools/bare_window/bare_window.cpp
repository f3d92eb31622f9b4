// The floor the IDE's speed is measured against (tools/measure_speed.py): a
// QApplication, one QsciScintillaBase with the UTF-8 code page, the file named
// on the command line set with SCI_SETTEXT, resized to 1200x800 and shown.
// Built only for measuring.
#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QFile>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QsciScintillaBase editor;
  editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
  if (argc > 1) {
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (file.open(QIODevice::ReadOnly)) {
      QByteArray bytes = file.readAll();
      editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, static_cast<uintptr_t>(0), bytes.constData());
    }
  }
  editor.resize(1200, 800);
  editor.show();
  return app.exec();
}
