#include "app/Form1.h"

#include "document/ValeursHexa.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "view/GeometriePage.h"

void Form1::VaAOffset()
{
    // With no file open, or an empty one, there is no byte to go to.
    if (!doc.EstOuvert() || doc.Taille() == 0)
        return;
    QString sReponse = plateforme.saisie.Saisit(this, QStringLiteral("Offset à atteindre en hexadécimal :"),
                                                QStringLiteral("Byteloupe"));
    if (sReponse.isEmpty())
        return;
    sReponse = sReponse.toUpper();
    if (!EstHexa(sReponse))
        return;
    const std::int32_t offset = HexaEnLong(sReponse);
    if (offset > doc.Taille() - 1 || offset < 0)
        return;
    MontreOffset(offset);
}

void Form1::MontreOffset(std::int32_t offset)
{
    // The cells that the page's rendering passes through are not told.
    bCelluleEnRoute = true;
    const std::int32_t page = offset / nOctetsParPage;
    // The entry at position page is that page's own entry, so it is selected by position:
    // the cost is the same on a 2 GiB file as on a small one. Its Click renders the page;
    // the page already selected is not rendered again.
    cbo->setListIndex(page);
    const std::int32_t r = offset - nOctetsParPage * page;
    const std::int32_t ligne = r / nOctetsParLigne;
    grd->setRow(ligne + 1);
    grd->setCol(r - nOctetsParLigne * ligne + 1);
    bCelluleEnRoute = false;
    AfficheCellule();
}
