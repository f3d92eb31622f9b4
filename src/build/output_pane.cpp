/*
 * Shows a program's output in a text widget and takes typed input behind it, as a terminal does.
 * outputEnd_ is the border: before it stand output and entered lines, behind it the line being
 * typed. Output collects in pending_ until flushOutput inserts it at the border, while keys and
 * pastes work behind it. submitCompleteLines moves the border over each finished line and emits
 * that line.
 */
#include "build/output_pane.h"

#include <QKeyEvent>
#include <algorithm>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

namespace tovaro {

OutputPane::OutputPane(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("编辑框EX1"));
  setUndoRedoEnabled(false);
  setAcceptDrops(false);
  setReadOnly(true);
  outputEnd_ = QTextCursor(document());
  outputEnd_.setKeepPositionOnInsert(true);  // typing at the end does not move it
  batchTimer_.setSingleShot(true);
  batchTimer_.setInterval(kBatchMs);
  connect(&batchTimer_, &QTimer::timeout, this, &OutputPane::flushOutput);
  sinceFlush_.start();
}

void OutputPane::appendOutput(std::string_view utf8) {
  if (utf8.empty()) return;
  // Scanned on arrival, so the scanner's result does not wait for the batch to be shown.
  scanner_.feed(utf8);
  pending_ += QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // Output after a quiet spell is shown at once; a stream is shown in batches.
  bool quiet = !batchTimer_.isActive() && sinceFlush_.hasExpired(kBatchMs);
  if (quiet || pending_.size() >= kMaxPendingChars)
    flushOutput();
  else if (!batchTimer_.isActive())
    batchTimer_.start();
}

void OutputPane::flushOutput() {
  batchTimer_.stop();
  // An empty flush leaves sinceFlush_ alone, so it does not cut a quiet spell short.
  if (pending_.isEmpty()) return;
  sinceFlush_.start();
  QScrollBar* bar = verticalScrollBar();
  // Must be read before the insert, which can raise the maximum. A user who has scrolled up is
  // left where they are.
  bool following = bar->value() == bar->maximum();
  QTextCursor at(document());
  at.setPosition(inputStart());
  at.insertText(pending_);
  // The border does not move on inserts by itself, so it is set behind the new output here; a
  // half-typed line is pushed along behind it.
  outputEnd_.setPosition(at.position());
  pending_.resize(0);  // keeps its memory for the next batch
  trimToMaxLines();
  if (following) bar->setValue(bar->maximum());
}

void OutputPane::trimToMaxLines() {
  int extra = document()->blockCount() - kMaxLines;
  if (extra <= 0) return;
  // Removed by position inside one edit block: no line is laid out on the
  // way (the document's own block limit lays out every line it removes).
  QTextCursor head(document());
  head.beginEditBlock();
  // Blocks count from 0: with 3 lines too many, everything before block 3 goes. Cursors behind the
  // removed text, such as outputEnd_, shift back with it.
  head.setPosition(document()->findBlockByNumber(extra).position(), QTextCursor::KeepAnchor);
  head.removeSelectedText();
  head.endEditBlock();
}

void OutputPane::clearOutput() {
  batchTimer_.stop();
  pending_.clear();
  clear();
  // Keeping the position on insert is a property of the cursor, so the fresh one has to be given
  // it again.
  outputEnd_ = QTextCursor(document());
  outputEnd_.setKeepPositionOnInsert(true);
  scanner_.reset();
}

void OutputPane::setInputEnabled(bool enabled) {
  if (inputEnabled_ && !enabled) {
    // A half-typed line stays as text of the pane.
    flushOutput();
    QString rest = inputLine();
    if (!rest.isEmpty()) scanner_.feed(rest.toStdString());
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    // With the border at the end, inputLine() is empty, so the rest is not taken as input if input
    // is enabled again.
    outputEnd_.setPosition(end.position());
  }
  inputEnabled_ = enabled;
  setReadOnly(!enabled);
}

QString OutputPane::inputLine() const {
  QTextCursor typed(document());
  typed.setPosition(inputStart());
  typed.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  // selectedText() separates blocks with U+2029, but submitCompleteLines looks for '\n'.
  return typed.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// selectionStart() is the lower end whichever way the user selected, so a selection reaching back
// into the output does not count as input.
bool OutputPane::selectionInInput() const { return textCursor().selectionStart() >= inputStart(); }

void OutputPane::moveCaretToInput() {
  if (selectionInInput()) return;
  QTextCursor caret = textCursor();
  caret.movePosition(QTextCursor::End);
  setTextCursor(caret);
}

void OutputPane::submitCompleteLines() {
  flushOutput();
  // Each round takes the first line: pasting "a\nb\nc" on an empty line enters a and b and leaves
  // c to be edited.
  for (;;) {
    QString typed = inputLine();
    qsizetype end = typed.indexOf(QLatin1Char('\n'));
    if (end < 0) return;
    QString line = typed.left(end);
    // The entered line and its line end become text of the pane.
    outputEnd_.setPosition(inputStart() + static_cast<int>(end) + 1);
    scanner_.feed((line + QLatin1Char('\n')).toStdString());
    // Emitted once border and scanner are up to date; the next round reads the input afresh, so
    // output appended by a slot does no harm.
    emit lineEntered(line);
  }
}

void OutputPane::keyPressEvent(QKeyEvent* event) {
  bool editing = !event->text().isEmpty() || event->matches(QKeySequence::Paste) ||
                 event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Delete) ||
                 event->matches(QKeySequence::DeleteStartOfWord) || event->matches(QKeySequence::DeleteEndOfWord);
  // Copy can carry a control character as its text and so look like editing. It must not move the
  // caret, which would drop the selection to be copied.
  if (!inputEnabled_ || !editing || event->matches(QKeySequence::Copy) ||
      event->matches(QKeySequence::SelectAll)) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  moveCaretToInput();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter submits the whole line wherever the caret stands in it, so the line end goes to the
    // end of the document.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\n"));
    submitCompleteLines();
    return;
  }
  bool backwards = event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord);
  if (backwards) {
    // Deleting backwards stops at the start of the input line.
    QTextCursor caret = textCursor();
    if (!caret.hasSelection())
      caret.movePosition(event->key() == Qt::Key_Backspace ? QTextCursor::PreviousCharacter
                                                           : QTextCursor::PreviousWord,
                         QTextCursor::KeepAnchor);
    // With input starting at 10 and the caret there, Backspace selects 9 to 10; the start is
    // raised to 10 and nothing is removed.
    int from = std::max(caret.selectionStart(), inputStart());
    int to = caret.selectionEnd();
    caret.setPosition(from);
    caret.setPosition(to, QTextCursor::KeepAnchor);
    caret.removeSelectedText();
    setTextCursor(caret);
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void OutputPane::inputMethodEvent(QInputMethodEvent* event) {
  if (inputEnabled_) moveCaretToInput();
  QPlainTextEdit::inputMethodEvent(event);
}

void OutputPane::insertFromMimeData(const QMimeData* source) {
  if (!inputEnabled_ || !source->hasText()) return;
  moveCaretToInput();
  textCursor().insertText(source->text());
  submitCompleteLines();
}

void OutputPane::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copyAction = menu.addAction(QStringLiteral("复制"), this, &QPlainTextEdit::copy);
  copyAction->setEnabled(textCursor().hasSelection());
  if (inputEnabled_) menu.addAction(QStringLiteral("粘贴"), this, &QPlainTextEdit::paste);
  menu.addAction(QStringLiteral("全选"), this, &QPlainTextEdit::selectAll);
  menu.exec(event->globalPos());
}

}  // namespace tovaro
