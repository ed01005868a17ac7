#include "app/Form1.h"

#include "document/ValeursHexa.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "view/GeometriePage.h"

#include <algorithm>

namespace {

// A changed byte shows in its own colour and, as colour tells a screen reader nothing,
// is also described as changed.
void MarqueOctet(Grille* grd, bool bModifie)
{
    grd->setCellForeColor(bModifie ? couleurs::OctetModifie : couleurs::Octet);
    grd->setDescriptionCellule(bModifie ? QStringLiteral("modifié") : QString());
}

} // namespace

void Form1::AffichePage()
{
    const std::int32_t k = nPage;
    // With no page selected (no file yet, or an empty one) there is no page to render.
    if (k < 0)
        return;
    const TableauOctets& tOctets = doc.tOctets;
    const std::int32_t L = tOctets.Taille();
    const std::int32_t debut = k * nOctetsParPage;
    const std::int32_t dernier = std::min<std::int32_t>(nOctetsParPage - 1, (L - 1) - debut);
    grd->setRows(1);
    grd->setRedraw(false);
    // Rows are counted rather than offsets stepped, so the last row of a 2 GiB - 1 file
    // never steps past the largest offset.
    const int nLignes = dernier / nOctetsParLigne + 1;
    for (int ligne = 0; ligne < nLignes; ++ligne) {
        const std::int32_t o = debut + ligne * nOctetsParLigne;
        grd->setRows(grd->Rows() + 1);
        grd->setRow(grd->Rows() - 1);
        grd->setCol(0);
        grd->setText(HexaFixe(o, 8));
        grd->setCellForeColor(couleurs::Offset);
        const std::int32_t n = std::min<std::int32_t>(nOctetsParLigne - 1, (L - 1) - o);
        QString sCaracteres(n + 1, Qt::Uninitialized);
        for (std::int32_t i = o; i <= o + n; ++i) {
            const std::uint8_t b = tOctets[i];
            grd->setCol(grd->Col() + 1);
            sCaracteres[i - o] = CarAffiche(b);
            grd->setText(HexaOctet(b));
            MarqueOctet(grd, doc.dicModifs.contains(i));
        }
        grd->setCol(nColonneCaracteres);
        grd->setText(sCaracteres);
    }
    grd->setCol(1);
    grd->setRow(1);
    DessineSelection();
    grd->setRedraw(true);
    AfficheCellule();
}

std::optional<std::int32_t> Form1::OffsetCellule() const
{
    const int r = grd->Row();
    const int c = grd->Col();
    if (nPage < 0 || r < 1 || !EstColonneOctet(c))
        return std::nullopt;
    // The cells after the last byte of the last page are empty.
    const std::int32_t offset = OffsetDeCellule(nPage, r, c);
    if (offset >= doc.Taille())
        return std::nullopt;
    return offset;
}

void Form1::AfficheCellule()
{
    const std::optional<std::int32_t> offset = OffsetCellule();
    if (!offset) {
        lblOffset->setCaption(QString());
        lblAsc->setCaption(QString());
        lblCar->setCaption(QString());
    } else {
        const std::uint8_t b = doc.tOctets[*offset];
        const std::uint32_t couleur = doc.dicModifs.contains(*offset) ? couleurs::OctetModifie : couleurs::Octet;
        lblOffset->setCaption(HexaFixe(*offset, 8));
        lblAsc->setCaption(QString::number(b));
        lblCar->setCaption(DonneCar(b));
        lblAsc->setForeColor(couleur);
        lblCar->setForeColor(couleur);
    }
    const std::int32_t nOffset = offset.value_or(-1);
    if (!bCelluleEnRoute && nOffset != nOffsetSignale) {
        nOffsetSignale = nOffset;
        Q_EMIT CelluleChangee(nOffset);
    }
}
