#include "inspect/ModeleInspecteur.h"

#include "inspect/Encodage.h"

#include <algorithm>
#include <iterator>

namespace {

// The rows in their order, each named by its reading.
constexpr Interpretation tLignes[] = {
    Interpretation::Entier8Signe,
    Interpretation::Entier8NonSigne,
    Interpretation::Binaire,
    Interpretation::Entier16Signe,
    Interpretation::Entier16NonSigne,
    Interpretation::Entier32Signe,
    Interpretation::Entier32NonSigne,
    Interpretation::Entier64Signe,
    Interpretation::Entier64NonSigne,
    Interpretation::Flottant32,
    Interpretation::Flottant64,
    Interpretation::DateUnix32,
    Interpretation::DateUnix64,
    Interpretation::DateFiletime,
    Interpretation::DateDos,
    Interpretation::CarWindows1252,
    Interpretation::CarUtf8,
    Interpretation::CarUtf16,
};

constexpr int nLignes = static_cast<int>(std::size(tLignes));

} // namespace

ModeleInspecteur::ModeleInspecteur(QObject* parent) : QAbstractTableModel(parent), tTextes(nLignes)
{
    Montre(std::nullopt);
}

void ModeleInspecteur::Montre(std::optional<std::span<const std::uint8_t>> octets)
{
    bInspecte = octets.has_value();
    nOctets = octets ? std::min(octets->size(), tOctets.size()) : 0;
    if (octets)
        std::copy_n(octets->begin(), nOctets, tOctets.begin());
    for (int l = 0; l < nLignes; ++l) {
        for (int c = 0; c < nColonnes; ++c)
            tTextes[l][c] = bInspecte ? Decode(tLignes[l], Octets(), BoutismeDeColonne(c)) : QStringLiteral("—");
    }
    Q_EMIT dataChanged(index(0, 0), index(nLignes - 1, nColonnes - 1));
}

Interpretation ModeleInspecteur::InterpretationDeLigne(int ligne) const
{
    return tLignes[ligne];
}

Boutisme ModeleInspecteur::BoutismeDeColonne(int colonne)
{
    return colonne == 0 ? Boutisme::Petit : Boutisme::Gros;
}

std::optional<std::uint64_t> ModeleInspecteur::ValeurPositive(const QModelIndex& i) const
{
    if (!i.isValid() || !bInspecte)
        return std::nullopt;
    return ::ValeurPositive(InterpretationDeLigne(i.row()), Octets(), BoutismeDeColonne(i.column()));
}

int ModeleInspecteur::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : nLignes;
}

int ModeleInspecteur::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : nColonnes;
}

QVariant ModeleInspecteur::data(const QModelIndex& i, int role) const
{
    if (!i.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return tTextes[i.row()][i.column()];
    if (role == Qt::EditRole) {
        // The field opens on the value, or empty where the bytes give none.
        const QString& sTexte = tTextes[i.row()][i.column()];
        return sTexte == QStringLiteral("—") ? QString() : sTexte;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ModeleInspecteur::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return NomInterpretation(tLignes[section]);
    return section == 0 ? QStringLiteral("Petit-boutiste") : QStringLiteral("Gros-boutiste");
}

Qt::ItemFlags ModeleInspecteur::flags(const QModelIndex& i) const
{
    if (!i.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return bInspecte && EstModifiable(tLignes[i.row()]) ? base | Qt::ItemIsEditable : base;
}

bool ModeleInspecteur::setData(const QModelIndex& i, const QVariant& valeur, int role)
{
    if (!i.isValid() || role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
        return false;
    Q_EMIT ValeurSaisie(i.row(), i.column(), valeur.toString());
    return false;
}
