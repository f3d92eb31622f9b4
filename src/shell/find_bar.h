// The find bar under the editor: Ctrl+F opens it (find only), Ctrl+H with
// the replace row. It searches as the text is typed; Enter and F3 find the
// next match, Shift+Enter and Shift+F3 the previous one; Escape closes it
// and gives the keys back to the editor. Replace all is one undo step and
// its count is shown.
#pragma once

#include <QWidget>

#include "shell/editor_search.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tovaro {

class FindBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 30;

  // Lives at the bottom of `host` (the editors' host); the editors above it
  // keep the rest of the host.
  FindBar(const ScintillaEditor& editor, QWidget* host);

  // Shows the bar (with the replace row when `replace`) with the keys in
  // its find field; a one-line selection becomes the text to find.
  void open(bool replace);
  void close();
  // F3 / Shift+F3: the next or previous match of the bar's text (opens the
  // bar when it has none).
  void findNext(bool forward);
  void replaceOne();
  void replaceAll();

  QLineEdit* findField() const { return find_; }
  QLineEdit* replaceField() const { return replace_; }
  QLabel* status() const { return status_; }
  SearchOptions options() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void searchAsTyped();
  void loadWholeDocument();
  void showResult(const SearchResult& result);
  // Keeps the bar at the bottom of the host and the editors above it.
  void relayout();

  ScintillaEditor editor_;
  QWidget* host_;
  EditorSearch search_;
  QLineEdit* find_;
  QLineEdit* replace_;
  QCheckBox* matchCase_;
  QCheckBox* wholeWord_;
  QCheckBox* regex_;
  QPushButton* replaceButton_;
  QPushButton* replaceAllButton_;
  QLabel* status_;
  bool replaceShown_ = false;
};

}  // namespace tovaro
