#include "app/Form1.h"

#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "view/GeometriePage.h"
#include "view/ModelePages.h"

// The page view follows the document: what it shows is worked out again from the
// document after each change, never kept apart from it.
void Form1::SuitDocument()
{
    connect(&doc, &Document::Recharge, this, &Form1::MontreDocument);
    connect(&doc, &Document::OctetsChanges, this, &Form1::MontreOctetsChanges);
    // Saved, no byte shows as changed any more.
    connect(&doc, &Document::Enregistre, this, &Form1::AffichePage);
    // The page in sight is the selected entry's, taken before Click renders it; none once
    // the list has no selection (Click is not raised then).
    connect(cbo, &ListeDeroulante::Click, this, &Form1::ChoisitPage);
    connect(cbo, &QComboBox::currentIndexChanged, this, [this](int i) { nPage = i; });
}

void Form1::ChoisitPage()
{
    nPage = cbo->ListIndex();
    AffichePage();
}

void Form1::MontreDocument()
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
void Form1::MontreOctetsChanges(std::int32_t debut, std::int32_t n)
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
