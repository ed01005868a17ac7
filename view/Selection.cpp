#include "app/Form1.h"

#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "view/GeometriePage.h"

#include <algorithm>

// The selection runs from its anchor to its end, both offsets of the document, so that
// it may span pages; the grid draws only its part on the page in sight. A plain move or
// click ends it; the gestures with Shift, a drag and « Tout sélectionner » extend it.

void Form1::RelieSelection()
{
    connect(grd, &Grille::Click, this, &Form1::FinitSelection);
    connect(grd, &Grille::SelChange, this, &Form1::FinitSelection);
    connect(grd, &Grille::Etend, this, &Form1::EtendParTouche);
    connect(grd, &Grille::EtendVers, this, &Form1::EtendVersCellule);
    connect(&doc, &Document::Recharge, this, &Form1::FinitSelection);
}

void Form1::EtendSelection(std::int32_t offset)
{
    InterromptFrappe();
    const std::int32_t L = doc.Taille();
    if (L == 0)
        return;
    if (!ancreSelection) {
        const std::optional<std::int32_t> courant = OffsetCellule();
        if (!courant)
            return;
        ancreSelection = *courant;
    }
    nFinSelection = std::clamp(offset, 0, L - 1);
    // Another page renders with the selection drawn; the page in sight is drawn here.
    MontreOffset(nFinSelection);
    DessineSelection();
}

void Form1::FinitSelection()
{
    if (!ancreSelection)
        return;
    ancreSelection.reset();
    grd->setZonesSelection({});
}

void Form1::ToutSelectionne()
{
    InterromptFrappe();
    if (doc.Taille() == 0 || nPage < 0)
        return;
    ancreSelection = 0;
    EtendSelection(doc.Taille() - 1);
}

std::optional<Plage> Form1::PlageSelection() const
{
    if (ancreSelection) {
        const std::int32_t debut = std::min(*ancreSelection, nFinSelection);
        return Plage{debut, std::max(*ancreSelection, nFinSelection) - debut + 1};
    }
    if (const std::optional<std::int32_t> courant = OffsetCellule())
        return Plage{*courant, 1};
    return std::nullopt;
}

void Form1::DessineSelection()
{
    const std::int32_t k = nPage;
    std::vector<QRect> tZones;
    if (ancreSelection && k >= 0) {
        // The selection's part on page k, as page positions 0 to 255.
        const std::int32_t premier = k * nOctetsParPage;
        const std::int32_t dernier = std::min(premier + (nOctetsParPage - 1), doc.Taille() - 1);
        const std::int32_t i0 = std::max(std::min(*ancreSelection, nFinSelection), premier) - premier;
        const std::int32_t i1 = std::min(std::max(*ancreSelection, nFinSelection), dernier) - premier;
        if (i0 <= i1) {
            const int r0 = i0 / nOctetsParLigne + 1;
            const int c0 = i0 % nOctetsParLigne + 1;
            const int r1 = i1 / nOctetsParLigne + 1;
            const int c1 = i1 % nOctetsParLigne + 1;
            if (r0 == r1) {
                tZones.push_back(QRect(QPoint(c0, r0), QPoint(c1, r0)));
            } else {
                tZones.push_back(QRect(QPoint(c0, r0), QPoint(nOctetsParLigne, r0)));
                if (r1 > r0 + 1)
                    tZones.push_back(QRect(QPoint(1, r0 + 1), QPoint(nOctetsParLigne, r1 - 1)));
                tZones.push_back(QRect(QPoint(1, r1), QPoint(c1, r1)));
            }
        }
    }
    grd->setZonesSelection(std::move(tZones));
}

void Form1::EtendParTouche(int codeTouche)
{
    const std::optional<std::int32_t> courant = OffsetCellule();
    if (!courant)
        return;
    const std::int32_t o = *courant;
    const std::int32_t debutLigne = o - o % nOctetsParLigne;
    switch (codeTouche) {
    case 37: EtendSelection(o - 1); break;
    case 39: EtendSelection(o + 1); break;
    case 38: EtendSelection(o - nOctetsParLigne); break;
    case 40: EtendSelection(o + nOctetsParLigne); break;
    case 33: EtendSelection(o - nOctetsParPage); break;
    case 34: EtendSelection(o + nOctetsParPage); break;
    case 36: EtendSelection(debutLigne); break;
    case 35: EtendSelection(debutLigne + (nOctetsParLigne - 1)); break;
    default: break;
    }
}

void Form1::EtendVersCellule(int ligne, int colonne)
{
    const std::int32_t k = nPage;
    if (k < 0 || !EstColonneOctet(colonne) || grd->TexteCellule(ligne, colonne).isEmpty())
        return;
    EtendSelection(OffsetDeCellule(k, ligne, colonne));
}
