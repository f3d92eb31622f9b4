#include "project/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

#include "common/message_pump.h"

namespace tovaro {
namespace {

// Accepts names of files that do not exist yet also when several files may
// be chosen; a folder name still opens the folder.
class ChoosingDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList files = selectedFiles();
    bool namesFolder = files.isEmpty() || std::any_of(files.begin(), files.end(),
                                                      [](const QString& f) { return QFileInfo(f).isDir(); });
    if (namesFolder)
      QFileDialog::accept();
    else
      QDialog::accept();
  }
};

// "tq,java|*.tq;*.java;" as Qt writes it: "tq,java (*.tq *.java)".
QStringList qtNameFilters(const QString& filter) {
  QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
  }
  return filters;
}

}  // namespace

QString FileDialog::showOpen(QWidget* owner) {
  QString folder = initialFolder_;
  if (QFileInfo(folder).isFile()) folder = QFileInfo(folder).absolutePath();
  pumpMessages();

  ChoosingDialog dialog(owner, title_, folder);
  dialog.setObjectName("openFileDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(qtNameFilters(filter_));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The dialog does not require the file to exist: a new name opens an
  // empty tab that saving creates.
  dialog.setFileMode((flags_ & kAllowMultiSelect) ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  results_ = dialog.selectedFiles();
  return results_.join(QLatin1Char(';'));
}

}  // namespace tovaro
