/*
 * Puts a translucent window behind the idea of a shadow: attachWindowShadow finds or makes a
 * follower object and its shadow window, and updateShadowPlacement sets the window's place and
 * visibility. The follower filters the events of the host and calls updateShadowPlacement again
 * when the host moves, resizes, shows, hides or changes state. Painting goes through paintShadow,
 * which either stretches a stored picture or draws rings. The follower is a child of the host, is
 * found again by its object name, and takes the shadow window with it when it is deleted.
 */
#include "shell/window_shadow.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <string>

#include "shell/core/shadow_geometry.h"

namespace tovaro {
namespace {

constexpr int kPictureSide = 100;
const QString kFollowerName = QStringLiteral("WindowShadowFollower");

bool x11HasCompositingManager() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;
  // Stays 0 when the display name cannot be parsed. A display of :0.1 gives screen 1 and the
  // selection name _NET_WM_CM_S1.
  int screen = 0;
  char* host = nullptr;
  int display = 0;
  // A result other than 0 means success, and only then has host been allocated. Just the screen
  // number is used.
  if (xcb_parse_display(nullptr, &host, &display, &screen) != 0) free(host);
  std::string name = "_NET_WM_CM_S" + std::to_string(screen);
  // The 1 asks for the atom only if it exists already, so the query creates nothing on the server.
  // XCB_ATOM_NONE then means that no client has used the name, hence no manager owns it.
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, name.size(), name.c_str()), nullptr);
  if (!atom) return false;
  bool owned = false;
  if (atom->atom != XCB_ATOM_NONE) {
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    owned = owner && owner->owner != XCB_NONE;
    // xcb replies are allocated for the caller, who frees them; free accepts a null reply.
    free(owner);
  }
  free(atom);
  return owned;
}

// For example 0x0000FF comes out as red and 0xFF0000 as blue.
QColor shadowColour(int colour, int alpha) {
  // Windows colour values keep red in the low byte.
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, alpha);
}

// Stretches the picture over `target` in nine pieces: corners as they are,
// edges along their length, the centre both ways.
void drawShadowPicture(QPainter& painter, const QImage& picture, const QRect& target) {
  int pw = picture.width();
  int ph = picture.height();
  int m = nineSliceMargin(pw, ph);
  int x = target.x();
  int y = target.y();
  int w = target.width();
  int h = target.height();
  // Each pair is a start and a length. With a picture 100 wide and a margin of 20 the columns are
  // 0 to 19, 20 to 79 and 80 to 99; on a target 300 wide the middle one is stretched from 60 to
  // 260 pixels and the outer two keep their 20.
  const int columns[3][2] = {{0, m}, {m, pw - 2 * m}, {pw - m, m}};
  const int rows[3][2] = {{0, m}, {m, ph - 2 * m}, {ph - m, m}};
  const int targetColumns[3][2] = {{x, m}, {x + m, w - 2 * m}, {x + w - m, m}};
  const int targetRows[3][2] = {{y, m}, {y + m, h - 2 * m}, {y + h - m, m}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      painter.drawImage(QRect(targetColumns[c][0], targetRows[r][0], targetColumns[c][1], targetRows[r][1]),
                        picture, QRect(columns[c][0], rows[r][0], columns[c][1], rows[r][1]));
}

// The translucent window that shows a host's shadow.
class ShadowWindow : public QWidget {
 public:
  explicit ShadowWindow(QWidget* host)
      : QWidget(host->window(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                    Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
        host_(host) {
    setObjectName("WindowShadow");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
  }
  // Set by attachWindowShadow and read at the next paint, so a change needs an update() to be
  // seen.
  int colour_ = 0;
  int size_ = 5;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Source mode replaces the pixels together with their alpha instead of blending the new shadow
    // over what is there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, paintShadow(width(), height(), colour_, size_));
  }

 private:
  QPointer<QWidget> host_;
};

// Follows a host (and, for a control, the window it sits in).
class ShadowFollower : public QObject {
 public:
  ShadowFollower(QWidget* host, ShadowWindow* shadow) : QObject(host), host_(host), shadow_(shadow) {
    setObjectName(kFollowerName);
    host->installEventFilter(this);
    // A control gets no Move event of its own when its window is moved, although its place on the
    // screen changes, so the window is watched as well.
    if (!host->isWindow()) host->window()->installEventFilter(this);
  }
  // shadow_ is a QPointer: if the shadow window has already gone with its parent window, this
  // deletes null and does nothing.
  ~ShadowFollower() override { delete shadow_; }
  ShadowWindow* shadow() const { return shadow_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::WindowStateChange:
        if (host_) updateShadowPlacement(host_);
        break;
      default:
        break;
    }
    // The filter only observes; the host still has to handle the event itself.
    return false;
  }

 private:
  QPointer<QWidget> host_;
  QPointer<ShadowWindow> shadow_;
};

ShadowFollower* followerOf(QWidget* host) {
  // Found by name: the follower is a plain QObject without meta-object of its own.
  QObject* follower = host ? host->findChild<QObject*>(kFollowerName, Qt::FindDirectChildrenOnly) : nullptr;
  // The cast relies on the name alone, so no other direct child of a host may be called
  // kFollowerName.
  return static_cast<ShadowFollower*>(follower);
}

}  // namespace

bool desktopCanComposite() {
  QString platform = QGuiApplication::platformName();
  if (platform.startsWith(QLatin1String("wayland"))) return true;
  if (platform == QLatin1String("xcb")) return x11HasCompositingManager();
  return false;
}

bool setWindowShadow(QWidget* host, int colour, int size) {
  // The desktop is asked only when a shadow is wanted; taking one away has to work without
  // compositing too.
  if (size >= 1 && !desktopCanComposite()) return false;
  return attachWindowShadow(host, colour, size);
}

bool attachWindowShadow(QWidget* host, int colour, int size) {
  if (!host) return false;
  ShadowFollower* follower = followerOf(host);
  if (size < 1) {
    // Removes the shadow window through the follower's destructor, and has no effect when there is
    // no follower.
    delete follower;
    return false;
  }
  if (!follower) follower = new ShadowFollower(host, new ShadowWindow(host));
  follower->shadow()->colour_ = colour;
  follower->shadow()->size_ = size;
  updateShadowPlacement(host);
  return true;
}

QWidget* shadowWindowOf(QWidget* host) {
  ShadowFollower* follower = followerOf(host);
  return follower ? follower->shadow() : nullptr;
}

void updateShadowPlacement(QWidget* host) {
  ShadowFollower* follower = followerOf(host);
  ShadowWindow* shadow = follower ? follower->shadow() : nullptr;
  if (!shadow) return;
  // The shadow is a top-level window, so it is placed in global coordinates even when the host is
  // a control inside another window.
  QPoint topLeft = host->mapToGlobal(QPoint(0, 0));
  ShadowPlacement placement =
      shadowPlacement({topLeft.x(), topLeft.y(), host->width(), host->height()}, shadow->size_,
                      host->isVisible(), host->isMaximized(), host->isMinimized());
  if (!placement.shown) {
    shadow->hide();
    return;
  }
  const PaneRect& r = placement.rect;
  shadow->setGeometry(r.left, r.top, r.width, r.height);
  if (shadow->isHidden()) shadow->show();
  // A new colour or size may leave the geometry as it was, and then setGeometry alone would cause
  // no repaint.
  shadow->update();
}

const QImage& shadowPicture(int size) {
  static QImage pictures[2];
  // Size 10 has its own picture; any other size shares the one with frame 5. Each is computed on
  // first use and kept until the program ends.
  QImage& picture = pictures[size == 10 ? 1 : 0];
  if (picture.isNull()) {
    int frame = size == 10 ? 10 : 5;
    picture = QImage(kPictureSide, kPictureSide, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kPictureSide; ++y)
      for (int x = 0; x < kPictureSide; ++x)
        picture.setPixelColor(x, y,
                              QColor(0, 0, 0, shadowPictureAlphaAt(x, y, kPictureSide, kPictureSide, frame)));
  }
  return picture;
}

QImage paintShadow(int width, int height, int colour, int size) {
  QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // A width or height of 0 or less gives a null image, which a painter cannot draw on.
  if (image.isNull() || size < 1) return image;
  QPainter painter(&image);
  if ((size == 5 || size == 10) && colour == 0) {
    drawShadowPicture(painter, shadowPicture(size), image.rect());
    return image;
  }
  // Only the frame outside the host is drawn on.
  QRegion frame = QRegion(image.rect()).subtracted(QRegion(size, size, width - 2 * size, height - 2 * size));
  // The clip keeps the inside transparent even where the rounded corners of the inner rings would
  // reach into it.
  painter.setClipRegion(frame);
  painter.setRenderHint(QPainter::Antialiasing);
  std::vector<int> alphas = shadowRingAlphas(size);
  // Ring 1 is the outermost, with its alpha at index 0, so shadowRingAlphas must supply at least
  // size values.
  for (int i = 1; i <= size; ++i) {
    painter.setPen(QPen(shadowColour(colour, alphas[static_cast<size_t>(i - 1)]), 1));
    // Ring i covers the pixels i - 1 in from each edge (pen centred on them).
    QPainterPath ring;
    // The half pixels put a pen of width 1 exactly on whole pixels. At width 110, ring 1 runs from
    // 0.5 to 109.5 and covers columns 0 and 109; ring 5 runs from 4.5 to 105.5 and covers 4 and
    // 105.
    ring.addRoundedRect(QRectF(i - 0.5, i - 0.5, width - 2 * i + 1, height - 2 * i + 1), 4, 4);
    painter.drawPath(ring);
  }
  return image;
}

}  // namespace tovaro
