/*
 * Words a byte range as a French caption, with its size and its first and last offsets.
 */
#include "checksum/LibellesSommes.h"

#include "document/ValeursHexa.h"
#include "platform/Nombres.h"

QString DecritPlageSommes(bool bSelection, std::int64_t nDebut, std::int64_t nTaille)
{
    const QString sQuoi = bSelection ? QStringLiteral("Sélection") : QStringLiteral("Document entier");
    const QString sOctets = nTaille > 1 ? QStringLiteral("octets") : QStringLiteral("octet");
    const QString sCompte = QStringLiteral("%1 %2").arg(GroupeChiffres(nTaille), sOctets);
    // An empty range has no last byte to name. Otherwise the end is inclusive: 32 bytes from 16
    // read 00000010 à 0000002F.
    if (nTaille == 0)
        return QStringLiteral("%1, vide (%2)").arg(sQuoi, sCompte);
    return QStringLiteral("%1, octets %2 à %3 (%4)")
        .arg(sQuoi, HexaFixe(static_cast<std::int32_t>(nDebut), 8),
             HexaFixe(static_cast<std::int32_t>(nDebut + nTaille - 1), 8), sCompte);
}
