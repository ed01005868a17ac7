/*
 * Holds one text per row, either results set by Montre or a single state word set everywhere by
 * MontreEtat. The flag bResultats tells the two apart, so that Somme gives out real sums only.
 * Both setters replace every text before emitting dataChanged.
 */
#include "checksum/ModeleSommes.h"

#include "checksum/CalculSommes.h"

#include <algorithm>

void ModeleSommes::Montre(const ResultatSommes& resultat)
{
    tTextes.fill(QString());
    for (const auto& [algorithme, sHexa] : resultat.tSommes) {
        // The algorithm's enum value is the row, while headerData names rows by position in
        // tAlgorithmes, so the two orders must agree. An empty sum becomes a message, which Somme
        // then withholds.
        tTextes[static_cast<std::size_t>(algorithme)] =
            sHexa.isEmpty() ? QStringLiteral("refusé par la bibliothèque") : sHexa;
    }
    bResultats = true;
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void ModeleSommes::MontreEtat(const QString& sEtat)
{
    tTextes.fill(sEtat);
    bResultats = false;
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

QString ModeleSommes::Somme(int ligne) const
{
    if (!bResultats || ligne < 0 || ligne >= rowCount())
        return QString();
    const QString& s = tTextes[static_cast<std::size_t>(ligne)];
    // Tells a sum from the refusal message, whose spaces and other letters fail the test.
    const bool bHexa = std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f'); });
    return bHexa ? s : QString();
}

int ModeleSommes::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(tAlgorithmes.size());
}

int ModeleSommes::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant ModeleSommes::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString& s = tTextes[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // The break is for display only: 128 digits show as 64 and 64, while Somme returns them
        // unbroken.
        return s.size() > nChiffresParLigne ? s.left(nChiffresParLigne) + u'\n' + s.mid(nChiffresParLigne) : s;
    case Qt::AccessibleTextRole:
        // A screen reader moving down the column hears which checksum each row holds.
        return NomAlgorithme(tAlgorithmes[static_cast<std::size_t>(index.row())]) + QStringLiteral(" : ") + s;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModeleSommes::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return QStringLiteral("Somme");
    return NomAlgorithme(tAlgorithmes[static_cast<std::size_t>(section)]);
}
