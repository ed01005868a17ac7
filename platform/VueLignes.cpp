#include "platform/VueLignes.h"

#include <QKeyEvent>
#include <QPainter>

VueLignes::VueLignes(QWidget* parent) : QAbstractItemView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clipped as the box itself clips its text.
    setTextElideMode(Qt::ElideNone);
    setMouseTracking(true);
}

void VueLignes::Dimensionne(int nLignesVisibles)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    nHauteur = std::max(1, itemDelegate()->sizeHint(option, Ligne(0)).height());
    nVisibles = std::max(1, nLignesVisibles);
    updateGeometries();
}

QRect VueLignes::visualRect(const QModelIndex& i) const
{
    if (!i.isValid())
        return {};
    return QRect(0, (i.row() - Premiere()) * nHauteur, viewport()->width(), nHauteur);
}

void VueLignes::scrollTo(const QModelIndex& i, ScrollHint hint)
{
    if (!i.isValid())
        return;
    const int r = i.row();
    int premiere = Premiere();
    switch (hint) {
    case PositionAtTop: premiere = r; break;
    case PositionAtBottom: premiere = r - nVisibles + 1; break;
    case PositionAtCenter: premiere = r - nVisibles / 2; break;
    case EnsureVisible:
        if (r < premiere)
            premiere = r;
        else if (r >= premiere + nVisibles)
            premiere = r - nVisibles + 1;
        break;
    }
    verticalScrollBar()->setValue(premiere);
}

QModelIndex VueLignes::indexAt(const QPoint& p) const
{
    if (!model() || !viewport()->rect().contains(p))
        return {};
    const int r = Premiere() + p.y() / nHauteur;
    return r < Lignes() ? model()->index(r, 0) : QModelIndex();
}

QModelIndex VueLignes::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    if (Lignes() == 0)
        return {};
    const int r = currentIndex().isValid() ? currentIndex().row() : 0;
    switch (action) {
    case MoveUp:
    case MovePrevious: return Ligne(r - 1);
    case MoveDown:
    case MoveNext: return Ligne(r + 1);
    case MovePageUp: return Ligne(r - nVisibles);
    case MovePageDown: return Ligne(r + nVisibles);
    case MoveHome: return Ligne(0);
    case MoveEnd: return Ligne(Lignes() - 1);
    default: return currentIndex();
    }
}

void VueLignes::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags)
{
    const QModelIndex i = indexAt(rect.center());
    if (i.isValid())
        selectionModel()->select(i, flags);
}

QRegion VueLignes::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& plage : selection) {
        const int haut = std::max(plage.top(), Premiere());
        const int bas = std::min(plage.bottom(), Premiere() + nVisibles);
        if (haut <= bas)
            region += QRect(0, (haut - Premiere()) * nHauteur, viewport()->width(), (bas - haut + 1) * nHauteur);
    }
    return region;
}

void VueLignes::updateGeometries()
{
    verticalScrollBar()->setRange(0, std::max(0, Lignes() - nVisibles));
    verticalScrollBar()->setPageStep(nVisibles);
    verticalScrollBar()->setSingleStep(1);
    QAbstractItemView::updateGeometries();
}

void VueLignes::scrollContentsBy(int, int)
{
    // The scroll bar counts rows: repaint the few in sight rather than shift pixels.
    viewport()->update();
}

void VueLignes::paintEvent(QPaintEvent*)
{
    if (!model())
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int derniere = std::min(Lignes() - 1, Premiere() + nVisibles);
    for (int r = Premiere(); r <= derniere; ++r) {
        const QModelIndex i = model()->index(r, 0);
        QStyleOptionViewItem optionLigne = option;
        optionLigne.rect = visualRect(i);
        if (selectionModel()->isSelected(i))
            optionLigne.state |= QStyle::State_Selected;
        itemDelegate()->paint(&painter, optionLigne, i);
    }
}

void VueLignes::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Q_EMIT Choisie(currentIndex()); break;
    case Qt::Key_Escape: Q_EMIT Abandonnee(); break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: QAbstractItemView::keyPressEvent(e); break;
    // Not the item view's search by typed text: it would read every entry.
    default: e->ignore(); break;
    }
}

void VueLignes::mouseMoveEvent(QMouseEvent* e)
{
    // The row under the pointer is the one that Enter or a release would choose.
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid() && i != currentIndex())
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

void VueLignes::mouseReleaseEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && i.isValid())
        Q_EMIT Choisie(i);
    else
        QAbstractItemView::mouseReleaseEvent(e);
}
