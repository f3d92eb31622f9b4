// FileDialog: a value object around the open-file and save-file dialogs.
// Empty or left-out arguments of showOpen/showSave are taken from the fields.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tovaro {

class FileDialog {
 public:
  static constexpr unsigned kAllowMultiSelect = 0x200;  // OFN_ALLOWMULTISELECT
  static constexpr unsigned kExplorer = 0x80000;        // OFN_EXPLORER

  int filterIndex() const { return filterIndex_; }
  unsigned flags() const { return flags_; }
  void setTitle(const QString& title) { title_ = title; }
  QString title() const { return title_; }
  void setFlags(unsigned flags) { flags_ = flags; }
  void reset();
  // The path chosen last; several paths are joined by ";".
  QString result() const { return results_.join(QLatin1Char(';')); }
  // The same paths one by one.
  QStringList results() const { return results_; }
  QString spareText() const { return spareText_; }
  void setDefaultName(const QString& name) { defaultName_ = name; }
  // Pairs of description and patterns, parts separated by "|":
  // "tq,java|*.tq;*.java;".
  void setFilter(const QString& filter) { filter_ = filter; }
  QString filter() const { return filter_; }
  void setInitialFolder(const QString& folder) { initialFolder_ = folder; }
  QString initialFolder() const { return initialFolder_; }

  // The chosen path(s), or the empty text when the user cancels.
  QString showOpen(QWidget* owner = nullptr, const QString& title = {}, const QString& filter = {},
                   const QString& initialFolder = {}, unsigned flags = 0);
  QString showSave(QWidget* owner = nullptr, const QString& title = {}, const QString& filter = {},
                   const QString& initialFolder = {}, unsigned flags = 0);

  // "tq,java|*.tq;*.java;" as Qt writes it: "tq,java (*.tq *.java)".
  static QStringList qtNameFilters(const QString& filter);

 private:
  QString show(bool save, QWidget* owner, const QString& title, const QString& filter,
               const QString& initialFolder, unsigned flags);

  QWidget* owner_ = nullptr;
  QString title_;
  QString filter_;
  int filterIndex_ = 0;
  QString initialFolder_;
  unsigned flags_ = 0;
  QStringList results_;
  QString spareText_;
  QString defaultName_;
};

}  // namespace tovaro
