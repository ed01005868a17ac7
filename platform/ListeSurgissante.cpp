#include "platform/ListeSurgissante.h"

#include "platform/VueLignes.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

ListeSurgissante::ListeSurgissante(QComboBox* liste)
    : QFrame(liste, Qt::Popup), liste(liste), vue(new VueLignes(this))
{
    // The box's font and colours reach the drop-down although it is a window of its own.
    setAttribute(Qt::WA_WindowPropagation);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(vue);
    connect(vue, &VueLignes::Choisie, this, &ListeSurgissante::Choisit);
    connect(vue, &VueLignes::Abandonnee, this, &QWidget::hide);
}

void ListeSurgissante::Montre()
{
    const int nLignes = liste->count();
    if (nLignes == 0)
        return;
    if (vue->model() != liste->model())
        vue->setModel(liste->model());
    const int nVisibles = std::min(nLignes, std::max(1, liste->maxVisibleItems()));
    vue->Dimensionne(nVisibles);
    setGeometry(Emplacement(nVisibles * vue->HauteurLigne() + 2 * frameWidth()));
    const QModelIndex courant = liste->model()->index(std::max(liste->currentIndex(), 0), 0);
    vue->selectionModel()->setCurrentIndex(courant, QItemSelectionModel::ClearAndSelect);
    vue->scrollTo(courant);
    setAttribute(Qt::WA_NoMouseReplay, false);
    show();
    vue->setFocus(Qt::PopupFocusReason);
}

void ListeSurgissante::Choisit(const QModelIndex& i)
{
    hide();
    if (i.isValid())
        liste->setCurrentIndex(i.row());
}

QAbstractItemView* ListeSurgissante::Vue() const
{
    return vue;
}

QRect ListeSurgissante::Emplacement(int nHauteur) const
{
    // Under the box, or above it when the screen ends first.
    QRect zone(liste->mapToGlobal(QPoint(0, liste->height())), QSize(liste->width(), nHauteur));
    if (const QScreen* ecran = liste->screen(); ecran && zone.bottom() > ecran->availableGeometry().bottom())
        zone.moveBottom(liste->mapToGlobal(QPoint(0, 0)).y() - 1);
    return zone;
}

void ListeSurgissante::mousePressEvent(QMouseEvent* e)
{
    // A press on the box closes the drop-down; replayed to the box, it would open it again.
    if (liste->rect().contains(liste->mapFromGlobal(e->globalPosition().toPoint())))
        setAttribute(Qt::WA_NoMouseReplay);
    // A popup closes on a press outside it.
    QFrame::mousePressEvent(e);
}
