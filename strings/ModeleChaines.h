#pragma once

#include "strings/Chaine.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The runs of a scan as a table: offset (8 hexadecimal digits), length in bytes, kind and
// text, one row per run kept by the filter (all of them without one). Only the index is
// held, shared with whoever made it; a cell's text is read from the document's bytes
// when a view asks for it, cut after nCarsAffiches characters, so that millions of rows
// cost their index alone.
class ModeleChaines : public QAbstractTableModel
{
public:
    enum Colonne { colOffset, colLongueur, colGenre, colTexte, nColonnes };
    static constexpr qsizetype nCarsAffiches = 256;

    explicit ModeleChaines(QObject* parent = nullptr);

    // A new list of runs found in octets, unfiltered; octets outlive the model or the
    // next call.
    void Montre(std::span<const std::uint8_t> octets, std::shared_ptr<const std::vector<Chaine>> tChaines);
    // Keeps only the runs at these positions of the list (from FiltreChaines); all of
    // them with null.
    void Filtre(std::shared_ptr<const std::vector<std::uint32_t>> tLignes);

    const Chaine& ChaineDeLigne(int nLigne) const;
    // The runs of the list, filter or not: the window's count is that of rowCount.
    std::int64_t NombreTotal() const { return tChaines ? std::int64_t(tChaines->size()) : 0; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString TexteCellule(const Chaine& chaine, int nColonne) const;

    std::span<const std::uint8_t> octets;
    std::shared_ptr<const std::vector<Chaine>> tChaines;
    std::shared_ptr<const std::vector<std::uint32_t>> tLignes;
};
