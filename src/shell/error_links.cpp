/*
 * Turns lines of the output pane into links to source positions. Mouse and key events arrive in
 * eventFilter, which passes a block number to follow or a direction to step; both ask linkAt
 * whether that block's text is a message. follow maps the named file to a source path, finds or
 * opens its tab and marks the line. It also records the block and its text, and step goes on from
 * that record.
 */
#include "shell/error_links.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <filesystem>

#include "project/file_opener.h"
#include "project/line_marker.h"
#include "project/tab_documents.h"
#include "runner/output_pane.h"
#include "runner/run_pipeline.h"

namespace tovaro {
namespace {

// Two spellings of one file compare equal in this form. The path need not exist, and an error
// gives an empty string instead of a filesystem exception.
std::string canonical(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(path, ignored).string();
}

}  // namespace

ErrorLinks::ErrorLinks(const Parts& parts, QObject* parent) : QObject(parent), parts_(parts) {
  // Mouse events go to the viewport and key events to the pane itself, so both are filtered.
  // Without tracking, moves would arrive only while a button is held, and the hand cursor would
  // not show on hover.
  parts_.pane->viewport()->installEventFilter(this);
  parts_.pane->viewport()->setMouseTracking(true);
  parts_.pane->installEventFilter(this);
}

std::optional<MessageLink> ErrorLinks::linkAt(int block) const {
  QTextBlock line = parts_.pane->document()->findBlockByNumber(block);
  if (!line.isValid()) return std::nullopt;
  std::string text = line.text().toStdString();
  // A compiler message counts as a link even if its file is unknown; follow finds that out later.
  if (std::optional<MessageLink> message = parseMessageLink(text)) return message;
  // A stack trace line names a file only; it is a link when that file is ours.
  std::optional<MessageLink> frame = parseStackTraceLink(text);
  if (!frame || sourceFor(frame->file).empty()) return std::nullopt;
  return frame;
}

std::string ErrorLinks::sourceFor(const std::string& file) const {
  const RunPipeline& pipeline = *parts_.pipeline;
  // A name without a slash has no folder to go by, so it is matched against the translated unit
  // and the open tabs.
  if (file.find('/') == std::string::npos) return sourceNamed(file);
  if (!pipeline.translatedSourcePath().empty() &&
      canonical(file) == canonical(RunPipeline::translatedFolder() + pipeline.currentClassName() + ".java"))
    return pipeline.translatedSourcePath();
  return file;
}

// The Java file of the last translated unit stands for its dialect file;
// other names are those of open tabs, the current one first.
std::string ErrorLinks::sourceNamed(const std::string& name) const {
  const RunPipeline& pipeline = *parts_.pipeline;
  if (!pipeline.translatedSourcePath().empty() && name == pipeline.currentClassName() + ".java")
    return pipeline.translatedSourcePath();
  TabDocuments& tabs = *parts_.tabs;
  auto named = [&](int tab) {
    return !tabs.path(tab).empty() && std::filesystem::path(tabs.path(tab)).filename() == name;
  };
  if (named(tabs.currentTab())) return tabs.path(tabs.currentTab());
  // Of several tabs with the same file name, the lowest index wins.
  for (int tab = kNoticeTab + 1; tab < tabs.count(); ++tab)
    if (named(tab)) return tabs.path(tab);
  return "";
}

// Gives -1 when no tab shows the file. Tabs without a path are skipped, so they are not taken for
// an empty `path`.
int ErrorLinks::tabShowing(const std::string& path) const {
  std::string wanted = canonical(path);
  for (int tab = 1; tab < parts_.tabs->count(); ++tab)
    if (!parts_.tabs->path(tab).empty() && canonical(parts_.tabs->path(tab)) == wanted) return tab;
  return -1;
}

bool ErrorLinks::follow(int block) {
  std::optional<MessageLink> link = linkAt(block);
  if (!link) return false;
  // Recorded before the file is looked up, so step moves on past a message whose file cannot be
  // shown.
  lastBlock_ = block;
  lastText_ = parts_.pane->document()->findBlockByNumber(block).text();
  std::string source = sourceFor(link->file);
  int tab = tabShowing(source);
  if (tab < 0) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) return false;
    // The opener's pending path is borrowed for this one file and then put back, since MainWindow
    // starts its file dialogs from it.
    std::string chosen = parts_.opener->pendingPath();
    parts_.opener->setPendingPath(source);
    parts_.opener->openPendingFile();
    parts_.opener->setPendingPath(chosen);
    tab = tabShowing(source);
    if (tab < 0) return false;
  }
  parts_.tabs->selectTab(tab);
  // The tabs share one editor, so marking a line while another tab is still current would mark the
  // wrong document.
  if (parts_.tabs->currentTab() != tab) return false;
  parts_.lineMarker->gotoAndMarkLine(link->line - 1);
  parts_.tabs->editor().grabFocus();
  return true;
}

void ErrorLinks::step(int direction) {
  OutputPane* pane = parts_.pane;
  // Output still waiting must be in the document before its blocks are counted.
  pane->flushOutput();
  int count = pane->document()->blockCount();
  // After the pane was emptied or trimmed, stepping starts again from the top.
  int from = lastBlock_;
  if (from >= count || pane->document()->findBlockByNumber(from).text() != lastText_) from = -1;
  // Going back without a starting point begins one past the end, so the first block tried is count
  // - 1; going forward, -1 leads to block 0.
  if (from < 0 && direction < 0) from = count;
  for (int i = 1; i <= count; ++i) {
    // The remainder of a negative number is negative in C++, hence the second one: with 5 blocks,
    // one step back from 0 gives -1, then 4. The last round of the loop returns to `from`, so a
    // lone message is found again.
    int block = ((from + direction * i) % count + count) % count;
    if (!linkAt(block)) continue;
    QTextCursor line(pane->document()->findBlockByNumber(block));
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    pane->setTextCursor(line);
    pane->ensureCursorVisible();
    follow(block);
    return;
  }
  if (parts_.stepMarks) parts_.stepMarks(direction);
}

bool ErrorLinks::eventFilter(QObject* watched, QEvent* event) {
  OutputPane* pane = parts_.pane;
  if (watched == pane->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      int block = pane->cursorForPosition(mouse->position().toPoint()).blockNumber();
      // While a button is held the cursor stays an I-beam, as the user may be selecting text.
      pane->viewport()->setCursor(mouse->buttons() == Qt::NoButton && linkAt(block) ? Qt::PointingHandCursor
                                                                                    : Qt::IBeamCursor);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A click, not the end of a selection.
      if (mouse->button() == Qt::LeftButton && !pane->textCursor().hasSelection())
        follow(pane->cursorForPosition(mouse->position().toPoint()).blockNumber());
    }
    return false;
  }
  if (watched != pane && event->type() == QEvent::KeyPress) {
    // Keys the focused widget left to the window.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F4 && (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
      step(key->modifiers() & Qt::ShiftModifier ? -1 : 1);
      return true;
    }
    return false;
  }
  if (watched == pane && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    QTextBlock block = pane->textCursor().block();
    // Enter on a message follows it; on the input line it stays the program's.
    bool onOutput = !pane->inputEnabled() || block.next().isValid();
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && onOutput &&
        linkAt(block.blockNumber())) {
      // The key is consumed even if follow fails; Enter on a line without a link goes on to the
      // pane.
      follow(block.blockNumber());
      return true;
    }
  }
  return false;
}

}  // namespace tovaro
