#include "view/ModelePages.h"

#include "document/ValeursHexa.h"
#include "view/GeometriePage.h"

void ModelePages::Remplit(std::int32_t nOctets)
{
    const std::int32_t nNouvelles = nOctets / nOctetsParPage + (nOctets % nOctetsParPage != 0);
    if (nPages > 0) {
        beginRemoveRows({}, 0, nPages - 1);
        nPages = 0;
        endRemoveRows();
    }
    if (nNouvelles > 0) {
        beginInsertRows({}, 0, nNouvelles - 1);
        nPages = nNouvelles;
        endInsertRows();
    }
}

int ModelePages::PageCommencantPar(const QString& sChiffres) const
{
    const QString s = sChiffres.toUpper();
    constexpr int nChiffres = 8;
    if (s.isEmpty() || s.size() > nChiffres || !EstHexa(s))
        return -1;
    // The offsets whose 8 digits begin with s run from s followed by zeros to s followed
    // by Fs; the first page starts at the first multiple of 256 among them.
    const int nBits = 4 * (nChiffres - static_cast<int>(s.size()));
    const qint64 premier = s.toLongLong(nullptr, 16) << nBits;
    const qint64 dernier = premier + (qint64(1) << nBits) - 1;
    const qint64 page = (premier + nOctetsParPage - 1) / nOctetsParPage;
    if (page * nOctetsParPage > dernier || page >= nPages)
        return -1;
    return static_cast<int>(page);
}

int ModelePages::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : nPages;
}

QVariant ModelePages::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= nPages)
        return {};
    const std::int32_t k = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return LibellePage(k * nOctetsParPage, k);
    case Qt::AccessibleTextRole:
        // Screen readers read the offset that the list shows, not the blanks and the
        // page index kept after it, which the list's width leaves out of sight.
        return HexaFixe(k * nOctetsParPage, 8);
    default:
        return {};
    }
}
