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
    if (namesFolder || acceptMode() == AcceptSave)
      QFileDialog::accept();
    else
      QDialog::accept();
  }
};

}  // namespace

void FileDialog::reset() {
  owner_ = nullptr;
  flags_ = 0;
  filterIndex_ = 0;
  title_.clear();
  filter_.clear();
  initialFolder_.clear();
  results_.clear();
}

QStringList FileDialog::qtNameFilters(const QString& filter) {
  QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
  }
  return filters;
}

QString FileDialog::showOpen(QWidget* owner, const QString& title, const QString& filter,
                             const QString& initialFolder, unsigned flags) {
  return show(false, owner, title, filter, initialFolder, flags);
}

QString FileDialog::showSave(QWidget* owner, const QString& title, const QString& filter,
                             const QString& initialFolder, unsigned flags) {
  return show(true, owner, title, filter, initialFolder, flags);
}

QString FileDialog::show(bool save, QWidget* owner, const QString& title, const QString& filter,
                         const QString& initialFolder, unsigned flags) {
  QWidget* parent = owner ? owner : owner_;
  QString folder = initialFolder.isEmpty() ? initialFolder_ : initialFolder;
  if (QFileInfo(folder).isFile()) folder = QFileInfo(folder).absolutePath();
  unsigned dialogFlags = flags ? flags : flags_;
  pumpMessages();

  ChoosingDialog dialog(parent, title.isEmpty() ? title_ : title, folder);
  dialog.setObjectName(save ? "saveFileDialog" : "openFileDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(qtNameFilters(filter.isEmpty() ? filter_ : filter));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The open dialog does not require the file to exist: a new name opens an
  // empty tab that saving creates.
  bool several = !save && (dialogFlags & kAllowMultiSelect);
  dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  if (!defaultName_.trimmed().isEmpty()) dialog.selectFile(defaultName_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  results_ = dialog.selectedFiles();
  return result();
}

}  // namespace tovaro
