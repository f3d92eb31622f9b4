/*
 * Derives indentation and fold levels by walking lines downward with one running NestingLevel,
 * which each line's block delta moves on. The range walk and the enclosing-block walk start from
 * level 0, while continueFoldLevels takes its start from the level stored on the line above. All
 * of them end in applyLine, and the Write value alone decides whether the text is touched as well
 * as the fold levels.
 */
#include "editor/reindent.h"

#include <Qsci/qsciscintillabase.h>

#include "editor/core/block_structure.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

sptr foldParent(const ScintillaEditor& ed, sptr line) { return ed.send(Sci::SCI_GETFOLDPARENT, line); }

// Setting an indentation edits the text and enters the undo history, while a fold level is only
// data kept beside the line; hence the choice.
enum class Write { IndentationAndFoldLevel, FoldLevelOnly };

// Prepares, counts and applies one line.
void applyLine(const ScintillaEditor& ed, sptr line, MarkCounting counting, NestingLevel& level,
               Write write = Write::IndentationAndFoldLevel) {
  int delta = blockDelta(prepareLine(ed.lineText(line)), counting);
  LineLayout layout = level.apply(delta, ed.tabWidth());
  if (write == Write::IndentationAndFoldLevel) ed.setLineIndentation(line, layout.indentation);
  if (layout.lineAboveToBase && line > 0) ed.setFoldLevel(line - 1, kFoldLevelBase);
  ed.setFoldLevel(line, layout.foldLevel);
}

}  // namespace

sptr outermostFoldHeader(const ScintillaEditor& ed, sptr line) {
  for (sptr parent = foldParent(ed, line); parent >= 0; parent = foldParent(ed, parent)) line = parent;
  return line;
}

namespace {

void walkRange(const ScintillaEditor& ed, sptr firstLine, sptr lastLine, Write write) {
  // The step back makes the line above count too, so a block it opens nests firstLine: a request
  // for 5..8 walks 4..8.
  if (firstLine > 0) --firstLine;
  if (lastLine == kToCaretLine) lastLine = ed.currentLine();
  lastLine = std::min(lastLine, ed.lineCount() - 1);
  NestingLevel level;
  for (sptr line = firstLine; line <= lastLine; ++line)
    applyLine(ed, line, MarkCounting::WordsAndBraces, level, write);
}

}  // namespace

void reindentRange(const ScintillaEditor& ed, sptr firstLine, sptr lastLine) {
  walkRange(ed, firstLine, lastLine, Write::IndentationAndFoldLevel);
}

void setFoldLevels(const ScintillaEditor& ed, sptr firstLine, sptr lastLine) {
  walkRange(ed, firstLine, lastLine, Write::FoldLevelOnly);
}

void continueFoldLevels(const ScintillaEditor& ed, sptr firstLine, sptr lastLine) {
  if (firstLine <= 0) {
    setFoldLevels(ed, 0, lastLine);
    return;
  }
  sptr above = firstLine - 1;
  int delta = blockDelta(prepareLine(ed.lineText(above)), MarkCounting::WordsAndBraces);
  // The stored level gives the nesting at the line above, and delta adds what that line itself
  // opens or closes for the lines below it.
  NestingLevel level = NestingLevel::after(ed.foldLevel(above), delta);
  lastLine = std::min(lastLine, ed.lineCount() - 1);
  for (sptr line = firstLine; line <= lastLine; ++line)
    applyLine(ed, line, MarkCounting::WordsAndBraces, level, Write::FoldLevelOnly);
}

namespace {

sptr walkEnclosingBlock(const ScintillaEditor& ed, sptr line, sptr lastLine, Write write) {
  sptr start = outermostFoldHeader(ed, line);
  if (lastLine == kToDocumentEnd) lastLine = ed.lineCount() - 1;
  NestingLevel level;
  sptr processed = start;
  // The start line is often a top-level header itself, so the stop test below applies only to
  // later lines.
  for (sptr current = start; current <= lastLine; ++current) {
    applyLine(ed, current, MarkCounting::WordsWithoutBraces, level, write);
    processed = current;
    // The next top-level header ends the enclosing block.
    if (current > start && ed.lineIndentation(current) == 0 && ed.foldLevel(current) == kTopLevelHeader)
      break;
  }
  return processed;
}

}  // namespace

sptr reindentEnclosingBlock(const ScintillaEditor& ed, sptr line, sptr lastLine) {
  return walkEnclosingBlock(ed, line, lastLine, Write::IndentationAndFoldLevel);
}

sptr refreshEnclosingFoldLevels(const ScintillaEditor& ed, sptr line, sptr lastLine) {
  return walkEnclosingBlock(ed, line, lastLine, Write::FoldLevelOnly);
}

}  // namespace tovaro
