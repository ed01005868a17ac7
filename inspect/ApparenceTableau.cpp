/*
 * Lets the base delegate build the field, then names it from the model's vertical and horizontal
 * headers, so that a screen reader tells which value is being edited.
 */
#include "inspect/ApparenceTableau.h"

#include <QAbstractItemModel>
#include <QWidget>

QWidget* DelegueValeur::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& i) const
{
    QWidget* champ = DelegueGrille::createEditor(parent, option, i);
    const QAbstractItemModel* modele = i.model();
    champ->setObjectName(QStringLiteral("txtValeur"));
    champ->setAccessibleName(modele->headerData(i.row(), Qt::Vertical).toString() + QStringLiteral(", ")
                             + modele->headerData(i.column(), Qt::Horizontal).toString());
    return champ;
}
