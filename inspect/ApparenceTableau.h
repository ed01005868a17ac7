#pragma once

#include "platform/ApparenceGrille.h"

// The inspector's cells, drawn as the grid's; the field that edits a value is named for
// screen readers by its row and its column (« Entier 16 bits non signé, Petit-boutiste »).
class DelegueValeur : public DelegueGrille
{
public:
    using DelegueGrille::DelegueGrille;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& i) const override;
};
