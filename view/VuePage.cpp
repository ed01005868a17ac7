#include "view/VuePage.h"

#include "document/ValeursHexa.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "view/GeometriePage.h"
#include "view/ModelePages.h"
#include "view/Selection.h"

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

VuePage::VuePage(const Document& doc, const ControlesPage& controles, QObject* parent)
    : QObject(parent), ControlesPage(controles), doc(doc)
{
}

void VuePage::AffichePage()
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
    if (selection)
        selection->Dessine();
    grd->setRedraw(true);
    AfficheCellule();
}

std::optional<std::int32_t> VuePage::OffsetCellule() const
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

void VuePage::AfficheCellule()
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

void VuePage::MontreOffset(std::int32_t offset)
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

void VuePage::SuitDocument()
{
    connect(&doc, &Document::Recharge, this, &VuePage::MontreDocument);
    connect(&doc, &Document::OctetsChanges, this, &VuePage::MontreOctetsChanges);
    // Saved, no byte shows as changed any more.
    connect(&doc, &Document::Enregistre, this, &VuePage::AffichePage);
    // The page in sight is the selected entry's, taken before Click renders it; none once
    // the list has no selection (Click is not raised then).
    connect(cbo, &ListeDeroulante::Click, this, &VuePage::ChoisitPage);
    connect(cbo, &QComboBox::currentIndexChanged, this, [this](int i) { nPage = i; });
}

void VuePage::ChoisitPage()
{
    nPage = cbo->ListIndex();
    AffichePage();
}

void VuePage::MontreDocument()
{
    pages->Vide();
    lblFichier->setCaption(QString());
    lblTaille->setCaption(QString());
    if (doc.Taille() > 0) {
        // Selecting the first entry raises Click, which renders page 0 (the list box
        // already selects it as the entries arrive).
        pages->Remplit(doc.Taille());
        cbo->setListIndex(0);
    } else {
        grd->setRows(1);
        AfficheCellule();
    }
    lblFichier->setCaption(doc.sTitre);
    // The bytes read, whatever the system reports now or reported before: a file of /proc
    // reports 0, a file written to meanwhile another length.
    lblTaille->setCaption(QString::number(doc.Taille()) + QStringLiteral(" octets"));
}

// Changed bytes on the page in sight render it again, the current cell kept.
void VuePage::MontreOctetsChanges(std::int32_t debut, std::int32_t n)
{
    const std::int64_t premier = std::int64_t(nPage) * nOctetsParPage;
    if (nPage < 0 || debut >= premier + nOctetsParPage || std::int64_t(debut) + n <= premier)
        return;
    const int col = grd->Col();
    const int row = grd->Row();
    bCelluleEnRoute = true;
    AffichePage();
    grd->setCol(col);
    grd->setRow(row);
    bCelluleEnRoute = false;
    AfficheCellule();
}
