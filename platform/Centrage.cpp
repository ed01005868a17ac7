#include "platform/Centrage.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void CentreSurEcran(QWidget& fenetre)
{
    const QScreen* ecran = fenetre.screen();
    if (!ecran)
        return;
    // Windows knows the frame as soon as the window exists, before it is shown.
    fenetre.winId();
    const QSize cadre = fenetre.frameGeometry().size();
    const QRect zone = ecran->availableGeometry();
    // A window's position is that of its frame.
    fenetre.move(std::max(zone.left(), zone.left() + (zone.width() - cadre.width()) / 2),
                 std::max(zone.top(), zone.top() + (zone.height() - cadre.height()) / 2));
}
