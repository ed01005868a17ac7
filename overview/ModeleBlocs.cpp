/*
 * Serves one shared block map to a table view as read-only rows, formatting each cell's text from
 * the map when the view asks. Montre swaps the map, and the other methods read the one held; while
 * it is null the table has no rows.
 */
#include "overview/ModeleBlocs.h"

#include "document/ValeursHexa.h"
#include "overview/CouleursBlocs.h"

namespace {

// A null map on either side counts as different, so the first map goes through the reset.
bool MemeGeometrie(const CarteBlocs* a, const CarteBlocs* b)
{
    return a && b && a->Geometrie().nTaille == b->Geometrie().nTaille
        && a->Geometrie().nOctetsParBloc == b->Geometrie().nOctetsParBloc;
}

} // namespace

void ModeleBlocs::Montre(std::shared_ptr<const CarteBlocs> nouvelle)
{
    if (MemeGeometrie(carte.get(), nouvelle.get())) {
        carte = std::move(nouvelle);
        // The offsets depend on the geometry alone, so the change starts at Genre. With no rows,
        // rowCount() - 1 would be no valid row.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, Genre), index(rowCount() - 1, Entropie));
        return;
    }
    // The map changes between the two calls, so that views drop their old indexes before the row
    // count moves.
    beginResetModel();
    carte = std::move(nouvelle);
    endResetModel();
}

int ModeleBlocs::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !carte ? 0 : int(carte->Geometrie().nBlocs);
}

int ModeleBlocs::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : nColonnes;
}

QVariant ModeleBlocs::data(const QModelIndex& index, int role) const
{
    if (!carte || !index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const Bloc& bloc = carte->Blocs()[std::size_t(index.row())];
    switch (index.column()) {
    case Offset:
        return HexaFixe(std::int32_t(carte->Geometrie().Debut(index.row())), 8);
    case Genre:
        return NomGenre(bloc.genre);
    default:
        return TexteEntropie(bloc.fEntropie);
    }
}

QVariant ModeleBlocs::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const tNoms[] = {"Offset", "Genre", "Entropie"};
    return QString::fromLatin1(tNoms[section]);
}
