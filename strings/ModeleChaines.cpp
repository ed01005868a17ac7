/*
 * Turns table rows into runs: a row number goes through tLignes when a filter is set, and straight
 * into tChaines otherwise. Montre and Filtre replace these shared lists inside a model reset, so
 * that views forget indexes into the old rows. Positions given to Filtre must belong to the list
 * last given to Montre.
 */
#include "strings/ModeleChaines.h"

#include "strings/TexteChaine.h"

#include <utility>

ModeleChaines::ModeleChaines(QObject* parent) : QAbstractTableModel(parent) {}

void ModeleChaines::Montre(std::span<const std::uint8_t> o, std::shared_ptr<const std::vector<Chaine>> t)
{
    beginResetModel();
    octets = o;
    tChaines = std::move(t);
    // The old positions index the old list and could pass the end of the new one.
    tLignes.reset();
    endResetModel();
}

void ModeleChaines::Filtre(std::shared_ptr<const std::vector<std::uint32_t>> t)
{
    beginResetModel();
    tLignes = std::move(t);
    endResetModel();
}

// Needs a list and a row below rowCount(): neither lookup is checked here.
const Chaine& ModeleChaines::ChaineDeLigne(int nLigne) const
{
    const std::size_t i = tLignes ? (*tLignes)[std::size_t(nLigne)] : std::size_t(nLigne);
    return (*tChaines)[i];
}

int ModeleChaines::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !tChaines)
        return 0;
    return int(tLignes ? tLignes->size() : tChaines->size());
}

int ModeleChaines::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : nColonnes;
}

QString ModeleChaines::TexteCellule(const Chaine& chaine, int nColonne) const
{
    switch (nColonne) {
    case colOffset:
        // Padded to 8 digits but never cut: 0x1a2b shows as 00001A2B.
        return QStringLiteral("%1").arg(chaine.Offset(), 8, 16, QLatin1Char('0')).toUpper();
    case colLongueur:
        return QString::number(chaine.Longueur());
    case colGenre:
        return chaine.Genre() == GenreChaine::Utf16le ? QStringLiteral("UTF-16LE") : QStringLiteral("ASCII");
    default: {
        // A run of 256 characters shows whole; one of 257 shows 256 and an ellipsis.
        QString s = TexteChaine(octets, chaine, nCarsAffiches);
        if (chaine.NombreCars() > nCarsAffiches)
            s += QChar(0x2026);
        return s;
    }
    }
}

QVariant ModeleChaines::data(const QModelIndex& index, int role) const
{
    // Keeps ChaineDeLigne within its bounds; without a list rowCount() is 0, so tChaines is not
    // dereferenced.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return TexteCellule(ChaineDeLigne(index.row()), index.column());
    if (role == Qt::TextAlignmentRole && index.column() == colLongueur)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeleChaines::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case colOffset:
        return QStringLiteral("Offset");
    case colLongueur:
        return QStringLiteral("Longueur");
    case colGenre:
        return QStringLiteral("Type");
    case colTexte:
        return QStringLiteral("Texte");
    default:
        return {};
    }
}
