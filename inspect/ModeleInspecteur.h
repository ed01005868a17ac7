#pragma once

#include "inspect/Decodage.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The inspector's table: one row per reading, its French name as the row's header; the
// little-endian column, then the big-endian one. A reading that both orders give alike
// has the same text in both (the view joins the two cells). Only the bytes of one
// offset are kept, at most 8, copied from the document. The integers' and floats' cells
// can be edited: what is typed is handed on by ValeurSaisie, for the window to write
// through the document; the model itself changes only by Montre.
class ModeleInspecteur : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int nColonnes = 2;

    explicit ModeleInspecteur(QObject* parent = nullptr);

    // The bytes from the inspected offset on; nothing when no byte is inspected (no
    // file, or a cell that holds none): every cell then shows « — ».
    void Montre(std::optional<std::span<const std::uint8_t>> octets);

    Interpretation InterpretationDeLigne(int ligne) const;
    static Boutisme BoutismeDeColonne(int colonne);
    // The value of a cell's integer when it is zero or more.
    std::optional<std::uint64_t> ValeurPositive(const QModelIndex& i) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override;

Q_SIGNALS:
    void ValeurSaisie(int ligne, int colonne, const QString& sTexte);

private:
    std::span<const std::uint8_t> Octets() const { return std::span(tOctets).first(nOctets); }

    std::array<std::uint8_t, nOctetsInspectes> tOctets{};
    std::size_t nOctets = 0;
    bool bInspecte = false;
    std::vector<std::array<QString, nColonnes>> tTextes;
};
