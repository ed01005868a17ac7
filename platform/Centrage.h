#pragma once

class QWidget;

// Places a window of fixed size so that its frame, title bar included, is centred on
// its screen's available area, but never above or left of it: on a screen smaller than
// the window, the title bar and the top-left corner stay in sight. Where the system adds
// the frame only once the window is shown (X11), the frame is not known yet and the
// window itself is placed so.
void CentreSurEcran(QWidget& fenetre);

// Places a window of fixed size beside another one, on its right, else on its left,
// below or above it, where the screen's available area has room; where none has, in
// that area's top right corner, over the other window.
void PlaceACote(QWidget& fenetre, const QWidget& voisine);
