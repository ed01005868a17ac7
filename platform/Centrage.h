#pragma once

class QWidget;

// Places a window of fixed size so that its frame, title bar included, is centred on
// its screen's available area. Where the system adds the frame only once the window is
// shown (X11), the frame is not known yet and the window itself is centred.
void CentreSurEcran(QWidget& fenetre);
