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

void PlaceACote(QWidget& fenetre, const QWidget& voisine)
{
    const QScreen* ecran = voisine.screen();
    if (!ecran)
        return;
    fenetre.winId();
    const QSize cadre = fenetre.frameGeometry().size();
    const QRect zone = ecran->availableGeometry();
    const QRect autre = voisine.frameGeometry();
    const int nEcart = 8;
    const QPoint tPlaces[] = {
        {autre.right() + 1 + nEcart, autre.top()},
        {autre.left() - nEcart - cadre.width(), autre.top()},
        {autre.left(), autre.bottom() + 1 + nEcart},
        {autre.left(), autre.top() - nEcart - cadre.height()},
    };
    for (const QPoint& place : tPlaces) {
        if (zone.contains(QRect(place, cadre))) {
            fenetre.move(place);
            return;
        }
    }
    fenetre.move(std::max(zone.left(), zone.right() + 1 - cadre.width()), zone.top());
}
