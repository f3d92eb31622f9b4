// Window shadows: a soft shadow around a window or a control, drawn in a
// separate translucent top-level window that lets every click through, never
// takes the focus and follows its host's moves, sizes and visibility. A
// shadow of size 5 without a colour is drawn from a shadow picture that the
// program draws once; other sizes or a colour draw rings. Where the desktop
// cannot composite translucent windows no shadow is made at all.
#pragma once

#include <QImage>

class QWidget;

namespace tovaro {

// Whether the desktop composites translucent windows: a Wayland session, or
// an X11 display whose compositing manager holds the _NET_WM_CM_Sn
// selection (asked through Qt's X11 native interface). Never under the
// offscreen or minimal platforms.
bool desktopCanComposite();

// Gives `host` a shadow of `size` pixels in `colour` (a Windows colour value;
// 0: none), or takes its shadow away when size is below 1. True when the
// host has a shadow afterwards; a second call keeps the one shadow window and
// takes the new colour and size. False without a host, or where the desktop
// cannot composite.
bool setWindowShadow(QWidget* host, int colour = 0, int size = 5);
// setWindowShadow without asking whether the desktop composites: the shadow
// window is made and follows its host in any case.
bool attachWindowShadow(QWidget* host, int colour, int size);
// Shows, hides and moves the host's shadow for the host's state now.
void updateShadowPlacement(QWidget* host);
// The host's shadow window; null when it has none.
QWidget* shadowWindowOf(QWidget* host);

// The shadow image of width × height for `colour` and `size`: the stored
// picture stretched for size 5 or 10 without a colour, rings otherwise; the
// inside (size pixels in from each edge) stays transparent.
QImage paintShadow(int width, int height, int colour, int size);
// Shadow picture A (size 5) or B (size 10): 100 × 100, drawn once.
const QImage& shadowPicture(int size);

}  // namespace tovaro
