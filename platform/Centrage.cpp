#include "platform/Centrage.h"

#include "platform/Grille.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

constexpr int nEcart = 8;

qint64 Aire(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// The position nearest to p, on either axis, of a frame of that size inside the zone
// (its top-left corner when the frame is larger).
QPoint DansLaZone(QPoint p, QSize cadre, const QRect& zone)
{
    return {std::max(zone.left(), std::min(p.x(), zone.right() + 1 - cadre.width())),
            std::max(zone.top(), std::min(p.y(), zone.bottom() + 1 - cadre.height()))};
}

} // namespace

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

QPoint PositionACote(QSize cadre, const QRect& zone, const QRect& voisine, const QRect& aEviter)
{
    // Level with voisine, or as near as the zone allows.
    const QPoint aligne = DansLaZone(voisine.topLeft(), cadre, zone);
    const std::array<QPoint, 3> tACote = {
        QPoint{voisine.right() + 1 + nEcart, aligne.y()},
        QPoint{voisine.left() - nEcart - cadre.width(), aligne.y()},
        QPoint{aligne.x(), voisine.bottom() + 1 + nEcart},
    };
    for (const QPoint& place : tACote)
        if (zone.contains(QRect(place, cadre)))
            return place;
    // No room beside: the zone's corner where the least of aEviter is hidden. The part
    // hidden along each axis is least at one end of the zone, so a corner is the best
    // place; the right ones first, as beside.
    const std::array<QPoint, 4> tCoins = {
        DansLaZone({zone.right(), zone.top()}, cadre, zone),
        DansLaZone({zone.left(), zone.top()}, cadre, zone),
        DansLaZone({zone.right(), zone.bottom()}, cadre, zone),
        DansLaZone({zone.left(), zone.bottom()}, cadre, zone),
    };
    return *std::min_element(tCoins.begin(), tCoins.end(), [&](QPoint a, QPoint b) {
        return Aire(QRect(a, cadre) & aEviter) < Aire(QRect(b, cadre) & aEviter);
    });
}

void PlaceACote(QWidget& fenetre, const QWidget& voisine)
{
    const QScreen* ecran = voisine.screen();
    if (!ecran)
        return;
    fenetre.winId();
    const QRect autre = voisine.frameGeometry();
    QRect aEviter = autre;
    if (const Grille* grille = voisine.findChild<Grille*>())
        aEviter = QRect(grille->mapToGlobal(QPoint(0, 0)), grille->size());
    fenetre.move(PositionACote(fenetre.frameGeometry().size(), ecran->availableGeometry(), autre, aEviter));
}
