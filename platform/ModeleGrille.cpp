#include "platform/ModeleGrille.h"

#include "platform/Couleurs.h"

#include <QBrush>

ModeleGrille::ModeleGrille(std::uint32_t couleurDefaut, QObject* parent)
    : QAbstractTableModel(parent), couleurDefaut(couleurDefaut)
{
    tAlignements.fill(Qt::AlignLeft | Qt::AlignVCenter);
    // A page never needs more than the header and 16 rows: reserve them once.
    tLignes.reserve(17);
    FixeLignes(1);
}

void ModeleGrille::FixeLignes(int nLignes)
{
    nLignes = std::max(nLignes, 1);
    const int nAvant = Lignes();
    if (nLignes == nAvant)
        return;
    const auto ligneVide = [this] {
        Ligne ligne;
        for (CelluleGrille& c : ligne)
            c.couleur = couleurDefaut;
        return ligne;
    };
    if (bRetenu) {
        tLignes.resize(nLignes, ligneVide());
        return;
    }
    if (nLignes > nAvant) {
        beginInsertRows({}, nAvant - 1, nLignes - 2);
        tLignes.resize(nLignes, ligneVide());
        endInsertRows();
    } else {
        beginRemoveRows({}, nLignes - 1, nAvant - 2);
        tLignes.resize(nLignes);
        endRemoveRows();
    }
}

void ModeleGrille::FixeTexte(int ligne, int colonne, const QString& s)
{
    tLignes[ligne][colonne].sTexte = s;
    SignaleCellule(ligne, colonne);
}

void ModeleGrille::FixeCouleur(int ligne, int colonne, std::uint32_t bgr)
{
    tLignes[ligne][colonne].couleur = bgr;
    SignaleCellule(ligne, colonne);
}

void ModeleGrille::FixeDescription(int ligne, int colonne, const QString& s)
{
    tLignes[ligne][colonne].sDescription = s;
    SignaleCellule(ligne, colonne);
}

void ModeleGrille::FixeAlignement(int colonne, Qt::Alignment alignement)
{
    tAlignements[colonne] = alignement;
    if (bRetenu)
        return;
    headerDataChanged(Qt::Horizontal, colonne, colonne);
    if (Lignes() > 1)
        Q_EMIT dataChanged(index(0, colonne), index(Lignes() - 2, colonne), {Qt::TextAlignmentRole});
}

void ModeleGrille::FixeSaisie(int ligne, int colonne, const QString& s)
{
    if (s.isEmpty())
        ligne = colonne = -1;
    if (ligne == iLigneSaisie && colonne == iColonneSaisie && s == sSaisie)
        return;
    const int iLigneAvant = iLigneSaisie;
    const int iColonneAvant = iColonneSaisie;
    iLigneSaisie = ligne;
    iColonneSaisie = colonne;
    sSaisie = s;
    if (iLigneAvant > 0 && iLigneAvant < Lignes())
        SignaleCellule(iLigneAvant, iColonneAvant);
    if (ligne > 0 && ligne < Lignes())
        SignaleCellule(ligne, colonne);
}

void ModeleGrille::Retient()
{
    if (bRetenu)
        return;
    beginResetModel();
    bRetenu = true;
}

void ModeleGrille::Libere()
{
    if (!bRetenu)
        return;
    bRetenu = false;
    endResetModel();
}

void ModeleGrille::SignaleCellule(int ligne, int colonne)
{
    if (bRetenu)
        return;
    if (ligne == 0) {
        headerDataChanged(Qt::Horizontal, colonne, colonne);
        return;
    }
    const QModelIndex i = index(ligne - 1, colonne);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::ForegroundRole, Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole});
}

int ModeleGrille::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Lignes() - 1;
}

int ModeleGrille::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : nColonnes;
}

QVariant ModeleGrille::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const CelluleGrille& c = Cellule(index.row() + 1, index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (index.row() + 1 == iLigneSaisie && index.column() == iColonneSaisie)
            return sSaisie;
        return c.sTexte;
    case Qt::ForegroundRole:
        return QBrush(CouleurBGR(c.couleur));
    case Qt::BackgroundRole:
        return QBrush(CouleurBGR(couleurs::Blanc));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(tAlignements[index.column()]);
    case Qt::AccessibleTextRole:
        // Orca reads a cell by its name alone: what it says of the cell goes there too.
        return c.sDescription.isEmpty() ? c.sTexte : c.sTexte + QLatin1Char(' ') + c.sDescription;
    case Qt::AccessibleDescriptionRole:
        return c.sDescription.isEmpty() ? QVariant() : QVariant(c.sDescription);
    default:
        return {};
    }
}

QVariant ModeleGrille::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= nColonnes)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Cellule(0, section).sTexte;
    case Qt::ForegroundRole:
        return QBrush(CouleurBGR(Cellule(0, section).couleur));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(tAlignements[section]);
    default:
        return {};
    }
}

Qt::ItemFlags ModeleGrille::flags(const QModelIndex& index) const
{
    // Selectable but never editable: values change only through the new-value dialog.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
