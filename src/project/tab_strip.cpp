#include "project/tab_strip.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>

namespace tovaro {

namespace {
constexpr int kHeaderHeight = 30;
}

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this)) {
  setObjectName("高级选择夹1");
  setAttribute(Qt::WA_StyledBackground);
  m_bar->setObjectName("tabHeaders");
  m_bar->setExpanding(false);
  m_bar->setUsesScrollButtons(true);
  m_bar->setElideMode(Qt::ElideNone);
  m_bar->setDocumentMode(true);
  m_bar->setDrawBase(false);
  m_bar->setFocusPolicy(Qt::NoFocus);
  m_bar->addTab(QString());  // tab 0, present from the start
  m_bar->setTabsClosable(true);
  m_bar->installEventFilter(this);
  connect(m_bar, &QTabBar::currentChanged, this, &TabStrip::currentChanged);
  connect(m_bar, &QTabBar::tabCloseRequested, this, &TabStrip::closeRequested);
}

bool TabStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_bar && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    int index = m_bar->tabAt(mouse->position().toPoint());
    if (mouse->button() == Qt::MiddleButton && index >= 0) {
      emit closeRequested(index);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

int TabStrip::count() const { return m_bar->count(); }

int TabStrip::addTab(const QString& title) {
  QSignalBlocker block(m_bar);  // a new tab never becomes current by itself
  return m_bar->addTab(title);
}

QString TabStrip::title(int index) const { return m_bar->tabText(index); }
void TabStrip::setTitle(int index, const QString& title) { m_bar->setTabText(index, title); }
QString TabStrip::storedText(int index) const { return m_bar->tabData(index).toString(); }
void TabStrip::setStoredText(int index, const QString& text) { m_bar->setTabData(index, text); }

void TabStrip::hideTab(int index) {
  QSignalBlocker block(m_bar);
  m_bar->setTabVisible(index, false);
  m_bar->setTabEnabled(index, false);
}

void TabStrip::removeTab(int index) {
  if (index < 0 || index >= m_bar->count()) return;
  m_bar->removeTab(index);
}

bool TabStrip::isSelectable(int index) const {
  return index >= 0 && index < m_bar->count() && m_bar->isTabVisible(index) && m_bar->isTabEnabled(index);
}

int TabStrip::currentIndex() const { return m_bar->currentIndex(); }

void TabStrip::setCurrentIndex(int index) {
  if (!isSelectable(index) || index == m_bar->currentIndex()) return;
  m_bar->setCurrentIndex(index);
}

void TabStrip::setHeadersVisible(bool visible) { m_bar->setVisible(visible); }
bool TabStrip::headersVisible() const { return !m_bar->isHidden(); }

void TabStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_bar->setGeometry(0, 0, width(), kHeaderHeight);
}

}  // namespace tovaro
