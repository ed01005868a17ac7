#pragma once

#include "checksum/Algorithme.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>

struct ResultatSommes;

// The table of the window « Sommes de contrôle »: one row per algorithm of tAlgorithmes,
// named in the row's header, and one column, its result in lowercase hexadecimal, or a
// word for all of them while there is none (« calcul en cours », « annulé »). The results
// wider than a row, SHA-512's and BLAKE2b-512's, show on two lines; copying gets them
// whole, and screen readers too, after the algorithm's name.
class ModeleSommes : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // The hexadecimal digits on one line.
    static constexpr int nChiffresParLigne = 64;

    void Montre(const ResultatSommes& resultat);
    void MontreEtat(const QString& sEtat);
    // The result of the row, empty while there is none.
    QString Somme(int ligne) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::array<QString, tAlgorithmes.size()> tTextes;
    bool bResultats = false;
};
