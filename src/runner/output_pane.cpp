/*
 * Keeps one text document in two parts, divided by outputEnd_: shown output before it, the line
 * being typed after it. Output goes to the scanner and pending_ first, and flushOutput later
 * inserts it at the divide, broken into lines and trimmed. Typing and pasting are steered behind
 * the divide, and submitCompleteLines moves the divide past each finished line before announcing
 * it. Code that inserts text must therefore leave outputEnd_ at the right place, or output and
 * input get mixed up.
 */
#include "runner/output_pane.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

namespace tovaro {

OutputPane::OutputPane(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("编辑框EX1"));
  // An undo history would hold on to the inserted output and let the user take it back.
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
  scanner_.feed(utf8);
  // Each call is converted by itself, so callers must pass whole characters; the scanner gets the
  // text before any line is broken or trimmed.
  pending_ += QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // Output after a quiet spell is shown at once; a stream is shown in batches.
  bool quiet = !batchTimer_.isActive() && sinceFlush_.hasExpired(kBatchMs);
  // A running timer is not restarted, so a steady stream cannot keep postponing its own display.
  if (quiet || pending_.size() >= kMaxPendingChars)
    flushOutput();
  else if (!batchTimer_.isActive())
    batchTimer_.start();
}

void OutputPane::flushOutput() {
  batchTimer_.stop();
  if (pending_.isEmpty()) return;
  sinceFlush_.start();
  QScrollBar* bar = verticalScrollBar();
  // Read before inserting, which changes the maximum: a user who has scrolled up keeps their
  // place.
  bool following = bar->value() == bar->maximum();
  QTextCursor at(document());
  at.setPosition(inputStart());
  // Counts what earlier batches left on the unfinished line. With 4000 characters there, 200 more
  // are split into 96, which fill the line to 4096, and 104 on the next.
  qsizetype lineLength = inputStart() - at.block().position();
  at.insertText(breakLongLines(pending_, lineLength));
  // outputEnd_ stays put on insertion, so it is moved by hand; otherwise the new output would
  // count as typed input. trimToLimits relies on it too.
  outputEnd_.setPosition(at.position());
  pending_.resize(0);  // keeps its memory for the next batch
  trimToLimits();
  if (following) bar->setValue(bar->maximum());
}

QString OutputPane::breakLongLines(const QString& text, qsizetype lineLength) {
  QString broken;
  broken.reserve(text.size() + text.size() / kMaxLineChars + 1);
  qsizetype at = 0;
  while (at < text.size()) {
    qsizetype end = text.indexOf(QLatin1Char('\n'), at);
    qsizetype stop = end < 0 ? text.size() : end;
    for (;;) {
      // The continued line may already be over the limit, for instance after a long half-typed
      // line was kept. Room is then 0, an empty piece and a line end are added, and the next round
      // has the full length, so the loop always moves on.
      qsizetype room = std::max<qsizetype>(0, kMaxLineChars - lineLength);
      if (stop - at <= room) break;
      qsizetype cut = at + room;
      if (cut > at && text[cut - 1].isHighSurrogate()) --cut;  // a character stays whole
      broken += QStringView(text).sliced(at, cut - at);
      broken += QLatin1Char('\n');
      at = cut;
      lineLength = 0;
    }
    broken += QStringView(text).sliced(at, stop - at);
    lineLength += stop - at;
    if (end < 0) break;
    broken += QLatin1Char('\n');
    lineLength = 0;
    at = end + 1;
  }
  return broken;
}

void OutputPane::trimToLimits() {
  QTextDocument* text = document();
  int cut = 0;
  if (int extra = text->blockCount() - kMaxLines; extra > 0) cut = text->findBlockByNumber(extra).position();
  // Runs only when the line limit's cut removes too little. With an excess of 150 inside a line
  // spanning 120 to 199, the cut becomes 200.
  if (int extra = text->characterCount() - kMaxChars; extra > cut) {
    // Whole lines go: up to the start of the line after the one holding the
    // excess, never into the line being typed.
    QTextBlock block = text->findBlock(extra);
    int lineStart = block.position();
    if (lineStart != extra && block.next().isValid()) lineStart = block.next().position();
    cut = std::max(cut, std::min(lineStart, text->findBlock(inputStart()).position()));
  }
  if (cut <= 0) return;
  // Removed by position inside one edit block: no line is laid out on the
  // way (the document's own block limit lays out every line it removes).
  QTextCursor head(text);
  head.beginEditBlock();
  head.setPosition(cut, QTextCursor::KeepAnchor);
  // Qt shifts the other cursors of the document along with the text, so outputEnd_ needs no
  // correction here.
  head.removeSelectedText();
  head.endEditBlock();
}

void OutputPane::clearOutput() {
  batchTimer_.stop();
  pending_.clear();
  clear();
  // A fresh cursor starts without the keep-position setting, so it is set again.
  outputEnd_ = QTextCursor(document());
  outputEnd_.setKeepPositionOnInsert(true);
  scanner_.reset();
}

void OutputPane::setInputEnabled(bool enabled) {
  if (inputEnabled_ && !enabled) {
    // A half-typed line stays as text of the pane.
    flushOutput();
    // Read after the flush, which puts waiting output in front of it. Moving outputEnd_ to the end
    // then makes later output follow this text, and the next input starts empty.
    QString rest = inputLine();
    if (!rest.isEmpty()) scanner_.feed(rest.toStdString());
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    outputEnd_.setPosition(end.position());
  }
  inputEnabled_ = enabled;
  setReadOnly(!enabled);
}

QString OutputPane::inputLine() const {
  QTextCursor typed(document());
  typed.setPosition(inputStart());
  typed.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  // Qt returns block ends as paragraph separators. Replacing them one for one keeps offsets in
  // this string equal to offsets in the document, which submitCompleteLines depends on.
  return typed.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

bool OutputPane::selectionInInput() const { return textCursor().selectionStart() >= inputStart(); }

// A selection that begins in the output is given up and the caret goes to the end, so an edit
// cannot replace shown output.
void OutputPane::moveCaretToInput() {
  if (selectionInInput()) return;
  QTextCursor caret = textCursor();
  caret.movePosition(QTextCursor::End);
  setTextCursor(caret);
}

void OutputPane::submitCompleteLines() {
  flushOutput();
  for (;;) {
    // Read anew each round, as the divide has moved and a lineEntered handler may have changed the
    // pane. From "ab\ncd" the first round announces "ab" and the second leaves "cd" as input.
    QString typed = inputLine();
    qsizetype end = typed.indexOf(QLatin1Char('\n'));
    if (end < 0) return;
    QString line = typed.left(end);
    // The entered line and its line end become text of the pane.
    outputEnd_.setPosition(inputStart() + static_cast<int>(end) + 1);
    scanner_.feed((line + QLatin1Char('\n')).toStdString());
    emit lineEntered(line);
  }
}

void OutputPane::keyPressEvent(QKeyEvent* event) {
  bool editing = !event->text().isEmpty() || event->matches(QKeySequence::Paste) ||
                 event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Delete) ||
                 event->matches(QKeySequence::DeleteStartOfWord) ||
                 event->matches(QKeySequence::DeleteEndOfWord);
  // Copy is excluded by name because its key event can carry a control character as text, which
  // would count as editing and lose the selection.
  if (!inputEnabled_ || !editing || event->matches(QKeySequence::Copy) ||
      event->matches(QKeySequence::SelectAll)) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  moveCaretToInput();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The line end goes to the end of the document, not to the caret, so Enter in the middle of a
    // line submits all of it.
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
      caret.movePosition(
          event->key() == Qt::Key_Backspace ? QTextCursor::PreviousCharacter : QTextCursor::PreviousWord,
          QTextCursor::KeepAnchor);
    // With input starting at 100, the caret at 103 and the previous word starting at 95, only 100
    // to 103 is removed. At 100 itself nothing is.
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
  // Text composed by an input method does not pass through keyPressEvent, so the caret is moved
  // here as well.
  if (inputEnabled_) moveCaretToInput();
  QPlainTextEdit::inputMethodEvent(event);
}

void OutputPane::insertFromMimeData(const QMimeData* source) {
  if (!inputEnabled_ || !source->hasText()) return;
  moveCaretToInput();
  textCursor().insertText(source->text());
  // Pasted text may hold several lines: the finished ones are handed on in order and the rest
  // stays editable.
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
