// The output pane of a run: shows the shell's output as it
// streams, keeps the compiler-message scan of everything shown, and takes a
// line of input for the running program.
//
// Output after a quiet spell is shown at once; while output streams it is
// gathered and shown in batches by a short timer, so that a program printing
// as fast as it can costs the window little. A line longer than
// kMaxLineChars is shown broken into pieces of that length, and only the last
// kMaxLines lines and kMaxChars characters are kept, so the pane's memory and
// the cost of laying out a line stay bounded whatever a program prints. The
// scan covers all output since the pane was last emptied, trimmed lines
// included, so it equals a scan of the whole output.
//
// While input is enabled, text typed at the end of the pane forms the input
// line; Enter hands it on through lineEntered. Output that arrives meanwhile
// is shown in front of the line being typed.
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <string_view>

#include "runner/core/compiler_messages.h"

namespace tovaro {

class OutputPane : public QPlainTextEdit {
  Q_OBJECT
 public:
  static constexpr int kMaxLines = 20000;
  static constexpr int kMaxLineChars = 4 * 1024;
  static constexpr int kMaxChars = 4 * 1024 * 1024;
  static constexpr int kBatchMs = 30;
  // Pending output beyond this is shown at once (keeps memory bounded).
  static constexpr int kMaxPendingChars = 64 * 1024;

  explicit OutputPane(QWidget* parent = nullptr);

  // Adds output at the end (in front of a line being typed). The scan sees it
  // at once; the pane shows it at once or within kBatchMs.
  void appendOutput(std::string_view utf8);
  // Shows pending output now.
  void flushOutput();
  // Empties the pane, pending output, the input line and the scan.
  void clearOutput();

  // The scan of all output (and entered input lines) since the last clear.
  CompilerScan compilerScan() const { return scanner_.result(); }

  void setInputEnabled(bool enabled);
  bool inputEnabled() const { return inputEnabled_; }
  // The input line typed so far.
  QString inputLine() const;

 signals:
  // A line typed into the pane and ended with Enter (without the line end).
  void lineEntered(const QString& line);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  int inputStart() const { return outputEnd_.position(); }
  bool selectionInInput() const;
  void moveCaretToInput();
  void submitCompleteLines();
  // `text` with a line end inserted wherever a line would grow past
  // kMaxLineChars; `lineLength` is the length of the line it continues.
  static QString breakLongLines(const QString& text, qsizetype lineLength);
  void trimToLimits();

  QString pending_;
  QTimer batchTimer_;
  QElapsedTimer sinceFlush_;
  QTextCursor outputEnd_;  // where output ends and the input line begins
  CompilerMessageScanner scanner_;
  bool inputEnabled_ = false;
};

}  // namespace tovaro
