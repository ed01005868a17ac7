#include "checksum/LibellesSommes.h"

#include "document/ValeursHexa.h"

QString NombreEnFrancais(std::int64_t n)
{
    QString s = QString::number(n);
    // From the right, so that the places still to come do not move.
    const int nPremier = n < 0 ? 1 : 0;
    for (int i = s.size() - 3; i > nPremier; i -= 3)
        s.insert(i, QChar(0x202F));
    return s;
}

QString DecritPlageSommes(bool bSelection, std::int64_t nDebut, std::int64_t nTaille)
{
    const QString sQuoi = bSelection ? QStringLiteral("Sélection") : QStringLiteral("Document entier");
    const QString sOctets = nTaille > 1 ? QStringLiteral("octets") : QStringLiteral("octet");
    const QString sCompte = QStringLiteral("%1 %2").arg(NombreEnFrancais(nTaille), sOctets);
    if (nTaille == 0)
        return QStringLiteral("%1, vide (%2)").arg(sQuoi, sCompte);
    return QStringLiteral("%1, octets %2 à %3 (%4)")
        .arg(sQuoi, HexaFixe(static_cast<std::int32_t>(nDebut), 8),
             HexaFixe(static_cast<std::int32_t>(nDebut + nTaille - 1), 8), sCompte);
}
