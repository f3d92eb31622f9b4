#include "assist/code_completion.h"

#include <Qsci/qsciscintillabase.h>

#include <QKeyEvent>
#include <QPainter>
#include <QTreeWidget>

#include "assist/core/completion_dictionary.h"
#include "assist/core/completion_matching.h"
#include "common/core/texts.h"
#include "editor/highlighter.h"
#include "editor/input_composition.h"
#include "project/tab_documents.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

constexpr int kNameRole = Qt::UserRole;  // true on items that are the document's names

// The mark of a name from the document, so it stands apart from the
// dictionary's words.
QIcon documentNameIcon() {
  static const QIcon icon = [] {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 120, 200));
    painter.drawEllipse(QRectF(2, 2, 8, 8));
    return QIcon(pixmap);
  }();
  return icon;
}

QTreeWidgetItem* newItem(const std::string& utf8Word, bool documentName) {
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(utf8Word)});
  if (documentName) {
    item->setIcon(0, documentNameIcon());
    item->setData(0, kNameRole, true);
    item->setToolTip(0, QStringLiteral("本文档中定义的名字"));
  }
  return item;
}

// The dictionary's words as the list shows them.
const std::vector<std::string>& dictionaryUtf8() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> utf8;
    for (const std::string& gbk : completionDictionary()) utf8.push_back(gbkToUtf8(gbk));
    return utf8;
  }();
  return words;
}

}  // namespace

std::string lineTextFromIndent(const ScintillaEditor& editor, sptr line) {
  if (line < 0) return std::string();  // above the first line
  sptr start = editor.lineIndentPosition(line);
  sptr end = editor.lineEndPosition(line);
  return editor.textRange(start, end);
}

CodeCompletion::CodeCompletion(const Parts& parts, const ScintillaEditor& editor, EditRange& editRange,
                               QObject* parent)
    : QObject(parent), parts_(parts), editor_(editor.clone()), editRange_(editRange) {
  parts_.systemList->installEventFilter(this);
  attachFeature(editor_, FeatureOrder::CompletionNames, *this);
  // A composition that ends without a commit leaves the text as it was
  // before it began; a list showing then offers what is gone.
  if (InputComposition* composition = InputComposition::of(editor_.window()))
    connect(composition, &InputComposition::cancelled, this, &CodeCompletion::hideLists);
}

bool CodeCompletion::composing() const { return InputComposition::composingIn(editor_.window()); }

void CodeCompletion::onTextModified(const TextModified& modified) {
  namesOfShownDocument().linesChanged(static_cast<size_t>(editor_.lineFromPosition(modified.position)),
                                      modified.linesAdded);
}

// The names of a document no Document holds (tab 0's, shown only before the
// first tab is added) are kept under none.
DocumentNames& CodeCompletion::namesOfShownDocument() {
  return names_.emplace(parts_.tabs->shownDocument()).first;
}

DocumentNames& CodeCompletion::currentDocumentNames() {
  DocumentNames& names = namesOfShownDocument();
  names.refresh(static_cast<size_t>(editor_.lineCount()),
                [this](size_t line) { return editor_.lineText(static_cast<sptr>(line)); });
  return names;
}

void CodeCompletion::updateCompletionList(int ch) {
  if (parts_.tabs->currentTab() < 1) return;
  // Only committed text is completed: the list neither opens nor changes for
  // the text an input method is still composing.
  if (composing()) return;
  sptr caretLine = editor_.currentLine();
  bool caretLineEmpty = lineTextFromIndent(editor_, caretLine).empty();
  if (caretLineEmpty) parts_.userList->hide();
  if (caretLineEmpty && lineTextFromIndent(editor_, caretLine - 1).empty()) return;
  if (ch == 13 || ch == 10) return;
  sptr caret = editor_.currentPos();
  if (editor_.textRange(caret - 1, caret) == " ") return;

  // The word end stops at the caret line's own line end: across following
  // empty lines it would take in their line ends as well, and the fragment
  // would match nothing.
  sptr nextLineStart =
      caretLine + 1 < editor_.lineCount() ? editor_.positionFromLine(caretLine + 1) : editor_.length();
  sptr wordEnd = std::min(editor_.wordEndPosition(caret, false), nextLineStart);
  std::string fragment =
      completionFragment(utf8ToGbk(editor_.textRange(editor_.wordStartPosition(caret, false), wordEnd)), ch);
  if (ch != 0) editRange_ = {caretLine, caretLine};

  parts_.systemList->clear();
  parts_.userList->clear();
  if (!fragment.empty()) {
    // The pass runs after the component has inserted the character and
    // moved the caret, so the positions read below are current and no wait
    // for pending events is needed before the list is filled and placed.
    fillSystemList(fragment);
    parts_.userList->hide();
    if (parts_.systemList->topLevelItemCount() > 0)
      placeSystemList();
    else
      parts_.systemList->hide();
  }
  if (listCountChanged_) listCountChanged_();
}

void CodeCompletion::fillSystemList(const std::string& fragment) {
  FragmentMatcher matcher(fragment);
  QList<QTreeWidgetItem*> items;
  const std::vector<std::string>& dictionary = completionDictionary();
  for (size_t i = 0; i < dictionary.size(); ++i)
    if (matcher.matches(dictionary[i])) items.append(newItem(dictionaryUtf8()[i], false));
  // The document's own names (never dictionary words) come after them; the
  // name being typed, equal to the fragment, is not offered to itself.
  for (const DocumentName* name : currentDocumentNames().names())
    if (name->gbk != fragment && matcher.matches(name->gbk, name->fullPinyin, name->initials))
      items.append(newItem(name->utf8, true));
  parts_.systemList->addTopLevelItems(items);
}

void CodeCompletion::placeSystemList() {
  QTreeWidget* list = parts_.systemList;
  sptr caret = editor_.currentPos();
  int x = editor_.pointXFromPosition(caret);
  int y = editor_.pointYFromPosition(caret);
  int h = editor_.textHeight(editor_.currentLine());
  // The component's drawing area inside the editors' host, in the main window.
  QPoint origin = editor_.window()->viewport()->mapTo(parts_.window, QPoint(0, 0));
  int left = origin.x() + x;
  int top = origin.y() + y + h + 5;
  // Below the caret line unless that leaves the window: then above it.
  if (top + list->height() > parts_.window->height()) top = top - list->height() - h;
  list->move(left, top);
  list->raise();
  list->show();
}

void CodeCompletion::hideLists() {
  parts_.systemList->hide();
  parts_.userList->hide();
}

bool CodeCompletion::anyListVisible() const {
  return parts_.systemList->isVisible() || parts_.userList->isVisible();
}

bool CodeCompletion::systemListVisible() const { return parts_.systemList->isVisible(); }

void CodeCompletion::focusSystemList() {
  QTreeWidget* list = parts_.systemList;
  listFocus_ = true;
  list->setFocus(Qt::OtherFocusReason);
  if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
}

bool CodeCompletion::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parts_.systemList || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      insertCompletion(13);
      return true;
    case Qt::Key_Space:
      insertCompletion(32);
      return true;
    default:
      return false;  // the list's own keys: Up and Down move the selection
  }
}

void CodeCompletion::insertCompletion(int key) {
  if (key != 13 && key != 32) return;
  sptr caret = editor_.currentPos();
  editor_.setSelection(editor_.wordStartPosition(caret, false), caret);
  QTreeWidgetItem* item = parts_.systemList->currentItem();
  std::string word = item ? item->text(0).toStdString() : std::string();
  editor_.replaceSelection(word);  // the list's texts are already the editor's UTF-8
  hideLists();
  editor_.grabFocus();
  sptr line = editor_.currentLine();
  highlightRange(editor_, editor_.lineIndentPosition(line), editor_.lineEndPosition(line));
  listFocus_ = false;
}

}  // namespace tovaro
