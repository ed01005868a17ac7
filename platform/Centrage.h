#pragma once

#include <QPoint>
#include <QSize>

class QRect;
class QWidget;

// Places a window of fixed size so that its frame, title bar included, is centred on
// its screen's available area, but never above or left of it: on a screen smaller than
// the window, the title bar and the top-left corner stay in sight. Where the system adds
// the frame only once the window is shown (X11), the frame is not known yet and the
// window itself is placed so.
void CentreSurEcran(QWidget& fenetre);

// Where a frame of that size stands beside the window voisine, in the screen's available
// zone: on its right, else on its left, else below it, level with it where the zone
// allows; where none has room, in the zone's corner where it covers the least of
// aEviter (the right ones first).
QPoint PositionACote(QSize cadre, const QRect& zone, const QRect& voisine, const QRect& aEviter);

// Places a tool window of fixed size beside another window, covering the least of that
// window's grid (of the window itself, when it has none) where it cannot stand beside.
void PlaceACote(QWidget& fenetre, const QWidget& voisine);
