// FileDialog: the open-file dialog of the toolbar's open item, set up field
// by field on a fresh object and then shown.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tovaro {

class FileDialog {
 public:
  static constexpr unsigned kAllowMultiSelect = 0x200;  // OFN_ALLOWMULTISELECT
  static constexpr unsigned kExplorer = 0x80000;        // OFN_EXPLORER

  void setTitle(const QString& title) { title_ = title; }
  void setFlags(unsigned flags) { flags_ = flags; }
  // Pairs of description and patterns, parts separated by "|":
  // "tq,java|*.tq;*.java;".
  void setFilter(const QString& filter) { filter_ = filter; }
  void setInitialFolder(const QString& folder) { initialFolder_ = folder; }

  // The chosen path(s), several joined by ";", or the empty text when the
  // user cancels.
  QString showOpen(QWidget* owner);
  // The paths the last accepted dialog chose, one by one.
  QStringList results() const { return results_; }

 private:
  QString title_;
  QString filter_;
  QString initialFolder_;
  unsigned flags_ = 0;
  QStringList results_;
};

}  // namespace tovaro
