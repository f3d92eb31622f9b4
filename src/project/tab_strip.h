// The tab strip: one tab per open file, each with a title and a
// stored text (the file's path). A hidden tab is also disabled and can no
// longer become current. Each tab shows a small close button; it and a
// middle click on a tab ask for the tab to close (closeRequested).
#pragma once

#include <QWidget>

class QTabBar;

namespace tovaro {

class TabStrip : public QWidget {
  Q_OBJECT
 public:
  explicit TabStrip(QWidget* parent = nullptr);

  int count() const;
  int addTab(const QString& title);  // returns the new tab's index
  QString title(int index) const;
  void setTitle(int index, const QString& title);
  QString storedText(int index) const;
  void setStoredText(int index, const QString& text);
  void hideTab(int index);
  // Removes the tab; when it was current, the next selectable tab becomes
  // current (currentChanged), or none.
  void removeTab(int index);
  bool isSelectable(int index) const;

  int currentIndex() const;
  // Ignored when `index` names no tab, a hidden tab or the current tab;
  // otherwise currentChanged is emitted before this returns.
  void setCurrentIndex(int index);

  void setHeadersVisible(bool visible);
  bool headersVisible() const;
  QTabBar* tabBar() const { return bar_; }

 signals:
  void currentChanged(int index);
  void closeRequested(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTabBar* bar_;
};

}  // namespace tovaro
