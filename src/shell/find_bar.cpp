/*
 * Runs search and replace in the editor from the bar's fields and check boxes. Typing, buttons and
 * keys lead to a method that loads the rest of a long document, calls search_ with the current
 * text and options, and writes the outcome to the status label. Showing, hiding and host resizes
 * go through relayout, which divides the host's height between the bar and the editors.
 * replaceShown_ outlives a close, so it is read together with the bar's visibility.
 */
#include "shell/find_bar.h"

#include <Qsci/qsciscintillabase.h>

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/placed_button.h"
#include "editor/editor_registry.h"
#include "editor/long_document.h"

namespace tovaro {
namespace {

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setGeometry(place);
  // A click on the box leaves the keys in the field being typed in.
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

}  // namespace

FindBar::FindBar(const ScintillaEditor& editor, QWidget* host)
    : QWidget(host), editor_(editor), host_(host), search_(editor) {
  setObjectName(QStringLiteral("findBar"));
  setAttribute(Qt::WA_StyledBackground);
  // Its colours are in the main window's style sheet, light or dark.
  find_ = new QLineEdit(this);
  find_->setObjectName(QStringLiteral("findField"));
  find_->setPlaceholderText(QStringLiteral("查找"));
  find_->setGeometry(6, 4, 220, 22);
  placedButton(this, "previous", QStringLiteral("上一个"), QRect(230, 4, 60, 22));
  placedButton(this, "next", QStringLiteral("下一个"), QRect(292, 4, 60, 22));
  matchCase_ = checkBox(this, "matchCase", QStringLiteral("区分大小写"), QRect(360, 4, 90, 22));
  wholeWord_ = checkBox(this, "wholeWord", QStringLiteral("全字匹配"), QRect(452, 4, 80, 22));
  regex_ = checkBox(this, "regex", QStringLiteral("正则表达式"), QRect(534, 4, 90, 22));
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("findStatus"));
  status_->setGeometry(630, 4, 200, 22);
  replace_ = new QLineEdit(this);
  replace_->setObjectName(QStringLiteral("replaceField"));
  replace_->setPlaceholderText(QStringLiteral("替换为"));
  replace_->setGeometry(6, 4 + kRowHeight, 220, 22);
  replaceButton_ = placedButton(this, "replace", QStringLiteral("替换"), QRect(230, 4 + kRowHeight, 60, 22));
  replaceAllButton_ =
      placedButton(this, "replaceAll", QStringLiteral("全部替换"), QRect(292, 4 + kRowHeight, 80, 22));

  // These buttons are looked up by object name, so the names here must match those given to
  // placedButton above.
  connect(findChild<QPushButton*>(QStringLiteral("previous")), &QPushButton::clicked, this,
          [this] { findNext(false); });
  connect(findChild<QPushButton*>(QStringLiteral("next")), &QPushButton::clicked, this,
          [this] { findNext(true); });
  connect(replaceButton_, &QPushButton::clicked, this, &FindBar::replaceOne);
  connect(replaceAllButton_, &QPushButton::clicked, this, &FindBar::replaceAll);
  // textEdited reports only the user's typing, so the setText in open does not start a search.
  connect(find_, &QLineEdit::textEdited, this, &FindBar::searchAsTyped);
  for (QCheckBox* box : {matchCase_, wholeWord_, regex_})
    connect(box, &QCheckBox::toggled, this, &FindBar::searchAsTyped);
  // The fields are watched for Enter and Escape, the host for resizes.
  find_->installEventFilter(this);
  replace_->installEventFilter(this);
  host_->installEventFilter(this);
  hide();
}

SearchOptions FindBar::options() const {
  return {matchCase_->isChecked(), wholeWord_->isChecked(), regex_->isChecked()};
}

void FindBar::open(bool replace) {
  replaceShown_ = replace;
  replace_->setVisible(replace);
  replaceButton_->setVisible(replace);
  replaceAllButton_->setVisible(replace);
  std::string selected = editor_.selectedText();
  // A selection spanning lines is not taken over; the field then keeps its earlier text.
  if (!selected.empty() && selected.find_first_of("\r\n") == std::string::npos)
    find_->setText(QString::fromStdString(selected));
  show();
  raise();
  // Must come after show, because relayout gives a hidden bar no height.
  relayout();
  find_->setFocus();
  // With the old text selected, typing replaces it.
  find_->selectAll();
}

void FindBar::close() {
  // Hidden first, so that relayout computes a height of 0 and the editors get the whole host back.
  hide();
  relayout();
  editor_.grabFocus();
}

// A long document's text that is not loaded yet is searched too: the rest
// comes in, whole, before the first search that needs the document.
void FindBar::loadWholeDocument() { loadWholeRest(editor_); }

void FindBar::findNext(bool forward) {
  if (find_->text().isEmpty()) {
    // After a close replaceShown_ may still be true; the visibility test makes a closed bar reopen
    // with the find row only.
    open(replaceShown_ && isVisible());
    return;
  }
  loadWholeDocument();
  showResult(search_.findNext(find_->text().toStdString(), options(), forward));
}

void FindBar::searchAsTyped() {
  // Clears the last outcome even when the field is now empty and no search follows.
  status_->clear();
  if (find_->text().isEmpty()) return;
  loadWholeDocument();
  // From the start of the selection, so the match shown stays while it still matches.
  sptr start = 0, end = 0;
  editor_.getSelection(start, end);
  // With "fo" selected at position 10, typing another "o" searches from 10 again and can extend
  // that match, where searching from its end would jump to a later one.
  showResult(search_.find(find_->text().toStdString(), options(), true, start));
}

void FindBar::replaceOne() {
  // Checked before loading, so a refused replace does not bring in the rest of a long document.
  if (editor_.readOnly()) {
    status_->setText(QStringLiteral("只读，不能替换"));
    return;
  }
  loadWholeDocument();
  showResult(search_.replaceOne(find_->text().toStdString(), replace_->text().toStdString(), options()));
}

void FindBar::replaceAll() {
  if (editor_.readOnly()) {
    status_->setText(QStringLiteral("只读，不能替换"));
    return;
  }
  loadWholeDocument();
  int count = search_.replaceAll(find_->text().toStdString(), replace_->text().toStdString(), options());
  // An earlier failed search may have left the label red.
  status_->setStyleSheet(QString());
  status_->setText(QStringLiteral("已替换 %1 处").arg(count));
}

// A failure outranks wrapping, and a plain match empties the label.
void FindBar::showResult(const SearchResult& result) {
  status_->setStyleSheet(result.found ? QString() : QStringLiteral("color: rgb(200, 0, 0);"));
  status_->setText(!result.found    ? QStringLiteral("找不到")
                   : result.wrapped ? QStringLiteral("已从头开始")
                                    : QString());
}

void FindBar::relayout() {
  // In a host 600 high, the bar with its replace row takes 60: it starts at 540, and the editors
  // get the 540 above it.
  int height = isVisible() ? (replaceShown_ ? 2 * kRowHeight : kRowHeight) : 0;
  setGeometry(0, host_->height() - height, host_->width(), height);
  // Only direct children are resized; a component nested deeper belongs to its own parent's
  // layout.
  for (auto* component : host_->findChildren<QsciScintillaBase*>(Qt::FindDirectChildrenOnly))
    component->setGeometry(0, 0, host_->width(), host_->height() - height);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_) {
    // The host gives its editors all of its area on a resize: take the bar's share back after.
    if (event->type() == QEvent::Resize && isVisible()) QTimer::singleShot(0, this, &FindBar::relayout);
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Escape closes the bar from either field and is consumed, so the field does not handle it as
    // well.
    if (key->key() == Qt::Key_Escape) {
      close();
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter in the replace field replaces one match, with or without Shift; in the find field
      // Shift turns the direction round.
      if (watched == replace_)
        replaceOne();
      else
        findNext(!(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return false;
}

}  // namespace tovaro
