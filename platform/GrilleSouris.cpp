#include "platform/Grille.h"

#include <QMouseEvent>

// The grid's gestures that extend a selection rather than move the current cell:
// Shift+click and a drag with the left button. The window decides what is selected.

void Grille::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    bPressionEtendue = e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier) && i.isValid();
    if (bPressionEtendue) {
        setFocus(Qt::MouseFocusReason);
        Q_EMIT EtendVers(i.row() + 1, i.column());
        e->accept();
        return;
    }
    // The grey past the last row holds no cell: the item view would deselect the
    // current one there, which the labels go on describing.
    if (!i.isValid()) {
        setFocus(Qt::MouseFocusReason);
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

void Grille::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton)) {
        QTableView::mouseMoveEvent(e);
        return;
    }
    // Not the item view's own drag, which would move the single selected cell.
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid() && (i.row() + 1 != iRow || i.column() != iCol))
        Q_EMIT EtendVers(i.row() + 1, i.column());
    e->accept();
}

void Grille::mouseReleaseEvent(QMouseEvent* e)
{
    if (bPressionEtendue && e->button() == Qt::LeftButton) {
        bPressionEtendue = false;
        e->accept();
        return;
    }
    QTableView::mouseReleaseEvent(e);
}
