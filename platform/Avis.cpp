#include "platform/Avis.h"

#include "platform/Apparence.h"
#include "platform/Couleurs.h"

#include <QAbstractItemView>

#include <algorithm>

namespace {

constexpr int nLargeurMax = 360;
constexpr int nMarge = 4;

} // namespace

Avis::Avis(QWidget* fenetre) : LigneEtat(fenetre)
{
    setObjectName(QStringLiteral("lblAvis"));
    setFont(PoliceFixe());
    setFrameShape(QFrame::Box);
    setMargin(nMarge);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, CouleurBGR(couleurs::Blanc));
    palette.setColor(QPalette::WindowText, CouleurBGR(couleurs::Texte));
    setPalette(palette);
    hide();
    minuterie.setSingleShot(true);
    minuterie.setInterval(nDuree);
    connect(&minuterie, &QTimer::timeout, this, &QWidget::hide);
}

void Avis::MontreACote(QAbstractItemView& vue, const QString& s)
{
    hide();
    setText(s);
    setFixedWidth(std::min(nLargeurMax, parentWidget()->width()));
    setFixedHeight(heightForWidth(width()));
    const QRect cellule = vue.visualRect(vue.currentIndex());
    const QWidget* fenetre = parentWidget();
    const QPoint droite = vue.viewport()->mapTo(fenetre, cellule.topRight() + QPoint(nMarge, 0));
    const QPoint gauche = vue.viewport()->mapTo(fenetre, cellule.topLeft() - QPoint(nMarge + width(), 0));
    QPoint coin = droite.x() + width() <= fenetre->width() || gauche.x() < 0 ? droite : gauche;
    coin.setX(std::clamp(coin.x(), 0, std::max(0, fenetre->width() - width())));
    coin.setY(std::clamp(coin.y(), 0, std::max(0, fenetre->height() - height())));
    move(coin);
    raise();
    // Shown anew, so that a screen reader speaks it.
    show();
    minuterie.start();
}
