/*
 * Wraps a QTabBar and passes its change and close signals on under the strip's own names. Hidden
 * tabs still count and keep their index, so callers ask isSelectable before relying on one. Adding
 * and hiding tabs are silent, while removing or selecting one can emit currentChanged.
 */
#include "project/tab_strip.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>

namespace tovaro {

namespace {
constexpr int kHeaderHeight = 30;
}

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
  setObjectName("高级选择夹1");
  // A QWidget subclass needs this attribute to paint a background set by a style sheet.
  setAttribute(Qt::WA_StyledBackground);
  bar_->setObjectName("tabHeaders");
  bar_->setExpanding(false);
  bar_->setUsesScrollButtons(true);
  bar_->setElideMode(Qt::ElideNone);
  bar_->setDocumentMode(true);
  bar_->setDrawBase(false);
  bar_->setFocusPolicy(Qt::NoFocus);
  // It takes index 0, so the first tab added later gets index 1.
  bar_->addTab(QString());  // tab 0, present from the start
  bar_->setTabsClosable(true);
  bar_->installEventFilter(this);
  connect(bar_, &QTabBar::currentChanged, this, &TabStrip::currentChanged);
  connect(bar_, &QTabBar::tabCloseRequested, this, &TabStrip::closeRequested);
}

bool TabStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bar_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The event was sent to the bar, so its position is already in bar coordinates. tabAt gives -1
    // beside the tabs, and such a click goes on to normal handling.
    int index = bar_->tabAt(mouse->position().toPoint());
    if (mouse->button() == Qt::MiddleButton && index >= 0) {
      emit closeRequested(index);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

int TabStrip::count() const { return bar_->count(); }

int TabStrip::addTab(const QString& title) {
  QSignalBlocker block(bar_);  // a new tab never becomes current by itself
  return bar_->addTab(title);
}

QString TabStrip::title(int index) const { return bar_->tabText(index); }
void TabStrip::setTitle(int index, const QString& title) { bar_->setTabText(index, title); }
// A tab with no stored text yields an invalid QVariant, which toString turns into an empty string.
QString TabStrip::storedText(int index) const { return bar_->tabData(index).toString(); }
void TabStrip::setStoredText(int index, const QString& text) { bar_->setTabData(index, text); }

void TabStrip::hideTab(int index) {
  // Hiding the current tab makes the bar choose another one. That change is not signalled, so the
  // caller must read currentIndex afterwards and update what is shown.
  QSignalBlocker block(bar_);
  bar_->setTabVisible(index, false);
  bar_->setTabEnabled(index, false);
}

void TabStrip::removeTab(int index) {
  if (index < 0 || index >= bar_->count()) return;
  bar_->removeTab(index);
}

bool TabStrip::isSelectable(int index) const {
  return index >= 0 && index < bar_->count() && bar_->isTabVisible(index) && bar_->isTabEnabled(index);
}

int TabStrip::currentIndex() const { return bar_->currentIndex(); }

void TabStrip::setCurrentIndex(int index) {
  if (!isSelectable(index) || index == bar_->currentIndex()) return;
  bar_->setCurrentIndex(index);
}

void TabStrip::setHeadersVisible(bool visible) { bar_->setVisible(visible); }
// isHidden reflects the explicit setting, so the answer is right even while the window itself is
// not yet shown.
bool TabStrip::headersVisible() const { return !bar_->isHidden(); }

void TabStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  bar_->setGeometry(0, 0, width(), kHeaderHeight);
}

}  // namespace tovaro
