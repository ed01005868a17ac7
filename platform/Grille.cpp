#include "platform/Grille.h"

#include "platform/ApparenceGrille.h"
#include "platform/Couleurs.h"
#include "platform/ModeleGrille.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QScopedValueRollback>

namespace {

constexpr int nHauteurLigne = 17;
constexpr int nCodeAlignementDefaut = 1;

Qt::Alignment AlignementQt(int code)
{
    static constexpr Qt::Alignment tHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment tVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (code < 0 || code > 8)
        code = nCodeAlignementDefaut;
    return tHorizontal[code / 3] | tVertical[code % 3];
}

} // namespace

Grille::Grille(QWidget* parent)
    : QTableView(parent), modele(new ModeleGrille(couleurs::Texte, this))
{
    setModel(modele);
    for (int c = 0; c < ModeleGrille::nColonnes; ++c)
        tAlignements[c] = nCodeAlignementDefaut;
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(nHauteurLigne);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setFixedHeight(nHauteurLigne);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ConfigureApparence();
    connect(this, &QAbstractItemView::clicked, this, &Grille::Click);
    connect(this, &QAbstractItemView::doubleClicked, this, &Grille::DblClick);
}

void Grille::ConfigureApparence()
{
    // Cells paint white over a grey viewport, so the area past the last row stays grey.
    QPalette p = palette();
    p.setColor(QPalette::Base, CouleurBGR(couleurs::Fond));
    p.setColor(QPalette::Window, CouleurBGR(couleurs::Fond));
    p.setColor(QPalette::Text, CouleurBGR(couleurs::Texte));
    for (const auto groupe : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(groupe, QPalette::Highlight, CouleurBGR(couleurs::Selection));
        p.setColor(groupe, QPalette::HighlightedText, CouleurBGR(couleurs::Texte));
    }
    setPalette(p);
    // The application's own style underneath; the grid owns its instance.
    auto* style = new StyleGrille(QApplication::style()->name());
    style->setParent(this);
    setStyle(style);
    horizontalHeader()->setStyle(style);
    setItemDelegate(new DelegueGrille(this));
}

int Grille::Rows() const
{
    return modele->Lignes();
}

void Grille::setRows(int nLignes)
{
    modele->OublieSaisie();
    modele->FixeLignes(nLignes);
    iRow = std::min(iRow, modele->Lignes() - 1);
    MontreCelluleCourante();
}

void Grille::setRow(int r)
{
    modele->OublieSaisie();
    iRow = std::clamp(r, 0, modele->Lignes() - 1);
    MontreCelluleCourante();
}

void Grille::setCol(int c)
{
    modele->OublieSaisie();
    iCol = std::clamp(c, 0, ModeleGrille::nColonnes - 1);
    MontreCelluleCourante();
}

QString Grille::Text() const
{
    return modele->Texte(iRow, iCol);
}

void Grille::setText(const QString& s)
{
    modele->FixeTexte(iRow, iCol, s);
}

std::uint32_t Grille::CellForeColor() const
{
    return modele->Couleur(iRow, iCol);
}

void Grille::setCellForeColor(std::uint32_t bgr)
{
    modele->FixeCouleur(iRow, iCol, bgr);
}

void Grille::setDescriptionCellule(const QString& s)
{
    modele->FixeDescription(iRow, iCol, s);
}

int Grille::ColWidth(int colonne) const
{
    return tLargeurs[colonne];
}

void Grille::setColWidth(int colonne, int twips)
{
    tLargeurs[colonne] = twips;
    setColumnWidth(colonne, PixelsDeTwips(twips));
}

int Grille::ColAlignment(int colonne) const
{
    return tAlignements[colonne];
}

void Grille::setColAlignment(int colonne, int code)
{
    tAlignements[colonne] = code;
    modele->FixeAlignement(colonne, AlignementQt(code));
}

void Grille::setRedraw(bool b)
{
    if (b == bRedraw)
        return;
    bRedraw = b;
    if (!b) {
        viewport()->setUpdatesEnabled(false);
        modele->Retient();
        return;
    }
    modele->Libere();
    MontreCelluleCourante();
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
}

QString Grille::TexteCellule(int ligne, int colonne) const
{
    return modele->Texte(ligne, colonne);
}

std::uint32_t Grille::CouleurCellule(int ligne, int colonne) const
{
    return modele->Couleur(ligne, colonne);
}

void Grille::MontreCelluleCourante()
{
    // While redrawing is off the view is not told of the model's changes, so it is
    // not touched either: the current cell reaches it when redrawing resumes.
    if (!bRedraw)
        return;
    const QScopedValueRollback garde(bMouvementProgramme, true);
    if (iRow == 0) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex i = modele->index(iRow - 1, iCol);
    QItemSelection selection;
    for (const QRect& zone : tZonesSelection) {
        const int bas = std::min(zone.bottom(), modele->Lignes() - 1);
        if (zone.top() >= 1 && zone.top() <= bas)
            selection.select(modele->index(zone.top() - 1, zone.left()), modele->index(bas - 1, zone.right()));
    }
    // The current cell is selected too, once: the labels describe it.
    if (!selection.contains(i))
        selection.select(i, i);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
}

void Grille::setZonesSelection(std::vector<QRect> tZones)
{
    tZonesSelection = std::move(tZones);
    MontreCelluleCourante();
}

void Grille::setSaisie(const QString& s)
{
    modele->FixeSaisie(iRow, iCol, s);
}

QString Grille::Saisie() const
{
    return modele->Saisie(iRow, iCol);
}

void Grille::currentChanged(const QModelIndex& courant, const QModelIndex& precedent)
{
    QTableView::currentChanged(courant, precedent);
    if (bMouvementProgramme || !courant.isValid())
        return;
    modele->OublieSaisie();
    iRow = courant.row() + 1;
    iCol = courant.column();
    Q_EMIT SelChange();
}

QItemSelectionModel::SelectionFlags Grille::selectionCommand(const QModelIndex& i, const QEvent* e) const
{
    // Ctrl+click (or Ctrl+Space) on the selected cell would deselect it: the current
    // cell, which the labels describe, stays selected whatever the modifiers.
    const QItemSelectionModel::SelectionFlags f = QTableView::selectionCommand(i, e);
    if (f & QItemSelectionModel::Deselect)
        return QItemSelectionModel::ClearAndSelect;
    return f;
}
