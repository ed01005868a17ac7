#pragma once

#include "overview/CarteBlocs.h"

#include <QAbstractTableModel>

#include <memory>

// The blocks of the map as rows, for the table that screen readers read and that tells
// the exact values: « Offset » (8 hexadecimal digits), « Genre », « Entropie » (bits a
// byte). The texts are made as they are asked for: no row is kept.
class ModeleBlocs : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Colonne { Offset, Genre, Entropie, nColonnes };

    using QAbstractTableModel::QAbstractTableModel;

    // Shows the map; the rows stay where the geometry stays, else they start again.
    void Montre(std::shared_ptr<const CarteBlocs> carte);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const CarteBlocs> carte;
};
