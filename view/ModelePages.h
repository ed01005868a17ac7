#pragma once

#include <QAbstractListModel>
#include <QString>

#include <cstdint>

// The page selector's entries, one per 256 bytes of the document. Entries are worked
// out when asked for, so a list of millions of pages holds no text at all.
class ModelePages : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // One entry per page of a document of nOctets bytes (none for an empty one).
    void Remplit(std::int32_t nOctets);
    void Vide() { Remplit(0); }
    // The first page whose entry begins with the typed hexadecimal digits (either case),
    // worked out from the digits: -1 when no entry does.
    int PageCommencantPar(const QString& sChiffres) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::int32_t nPages = 0;
};
