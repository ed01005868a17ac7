#pragma once

#include "platform/ApparenceGrille.h"

class QHeaderView;
class QTableView;

// The inspector's table in the grid's look: white cells over the background colour, a
// light grey selection, the grid's header sections, its cells drawn by DelegueValeur.
void HabilleCommeLaGrille(QTableView* tbl);
// Sections of one fixed size, which the user neither moves nor resizes.
void FixeEntete(QHeaderView* entete, int nTaille);

// The inspector's cells, drawn as the grid's; the field that edits a value is named for
// screen readers by its row and its column (« Entier 16 bits non signé, Petit-boutiste »).
class DelegueValeur : public DelegueGrille
{
public:
    using DelegueGrille::DelegueGrille;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& i) const override;
};
