#include "platform/ListeSurgissante.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// The rows of the drop-down. The scroll bar counts rows, not pixels, and every row has
// the height of the first one, so nothing here ever walks the model.
class VueLignes : public QAbstractItemView
{
public:
    explicit VueLignes(ListeSurgissante* surgissante);

    // Measures one row and shows nVisibles of them at a time.
    void Dimensionne(int nVisibles);
    int HauteurLigne() const { return nHauteur; }

    QRect visualRect(const QModelIndex& i) const override;
    void scrollTo(const QModelIndex& i, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& p) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return Premiere() * nHauteur; }
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int Lignes() const { return model() ? model()->rowCount() : 0; }
    // The first row in sight.
    int Premiere() const { return verticalScrollBar()->value(); }
    QModelIndex Ligne(int r) const { return model()->index(std::clamp(r, 0, Lignes() - 1), 0); }

    ListeSurgissante* surgissante;
    int nHauteur = 1;
    int nVisibles = 1;
};

VueLignes::VueLignes(ListeSurgissante* surgissante) : QAbstractItemView(surgissante), surgissante(surgissante)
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
    case Qt::Key_Enter: surgissante->Choisit(currentIndex()); break;
    case Qt::Key_Escape: surgissante->hide(); break;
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
        surgissante->Choisit(i);
    else
        QAbstractItemView::mouseReleaseEvent(e);
}

ListeSurgissante::ListeSurgissante(QComboBox* liste)
    : QFrame(liste, Qt::Popup), liste(liste), vue(new VueLignes(this))
{
    // The box's font and colours reach the drop-down although it is a window of its own.
    setAttribute(Qt::WA_WindowPropagation);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(vue);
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
