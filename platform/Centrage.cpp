#include "platform/Centrage.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

void CentreSurEcran(QWidget& fenetre)
{
    const QScreen* ecran = fenetre.screen();
    if (!ecran)
        return;
    // Windows knows the frame as soon as the window exists, before it is shown.
    fenetre.winId();
    const QRect cadre(QPoint(), fenetre.frameGeometry().size());
    // A window's position is that of its frame.
    fenetre.move(ecran->availableGeometry().center() - cadre.center());
}
