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

  int filterIndex() const { return m_filterIndex; }
  unsigned flags() const { return m_flags; }
  void setTitle(const QString& title) { m_title = title; }
  QString title() const { return m_title; }
  void setFlags(unsigned flags) { m_flags = flags; }
  void reset();
  // The path chosen last; several paths are joined by ";".
  QString result() const { return m_results.join(QLatin1Char(';')); }
  // The same paths one by one.
  QStringList results() const { return m_results; }
  QString spareText() const { return m_spareText; }
  void setDefaultName(const QString& name) { m_defaultName = name; }
  // Pairs of description and patterns, parts separated by "|":
  // "tq,java|*.tq;*.java;".
  void setFilter(const QString& filter) { m_filter = filter; }
  QString filter() const { return m_filter; }
  void setInitialFolder(const QString& folder) { m_initialFolder = folder; }
  QString initialFolder() const { return m_initialFolder; }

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

  QWidget* m_owner = nullptr;
  QString m_title;
  QString m_filter;
  int m_filterIndex = 0;
  QString m_initialFolder;
  unsigned m_flags = 0;
  QStringList m_results;
  QString m_spareText;
  QString m_defaultName;
};

}  // namespace tovaro
