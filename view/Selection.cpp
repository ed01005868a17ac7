#include "view/Selection.h"

#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "view/GeometriePage.h"
#include "view/VuePage.h"

#include <algorithm>

Selection::Selection(const Document& doc, VuePage& vue, Grille* grd, QObject* parent)
    : QObject(parent), doc(doc), vue(vue), grd(grd)
{
}

void Selection::Relie()
{
    connect(grd, &Grille::Click, this, &Selection::Finit);
    connect(grd, &Grille::SelChange, this, &Selection::Finit);
    connect(grd, &Grille::Etend, this, &Selection::EtendParTouche);
    connect(grd, &Grille::EtendVers, this, &Selection::EtendVersCellule);
    connect(&doc, &Document::Recharge, this, &Selection::Finit);
}

void Selection::Etend(std::int32_t offset)
{
    Q_EMIT VaSEtendre();
    const std::int32_t L = doc.Taille();
    if (L == 0)
        return;
    if (!ancre) {
        const std::optional<std::int32_t> courant = vue.OffsetCellule();
        if (!courant)
            return;
        ancre = *courant;
    }
    nFin = std::clamp(offset, 0, L - 1);
    // Another page renders with the selection drawn; the page in sight is drawn here.
    vue.MontreOffset(nFin);
    Dessine();
    Q_EMIT SelectionChangee();
}

void Selection::Finit()
{
    if (!ancre)
        return;
    ancre.reset();
    grd->setZonesSelection({});
    Q_EMIT SelectionChangee();
}

void Selection::ToutSelectionne()
{
    Q_EMIT VaSEtendre();
    if (doc.Taille() == 0 || vue.Page() < 0)
        return;
    ancre = 0;
    Etend(doc.Taille() - 1);
}

void Selection::Selectionne(Plage plage)
{
    Finit();
    ancre = plage.Fin() - 1;
    Etend(plage.debut);
}

std::optional<Plage> Selection::PlageSelection() const
{
    if (ancre) {
        const std::int32_t debut = std::min(*ancre, nFin);
        return Plage{debut, std::max(*ancre, nFin) - debut + 1};
    }
    if (const std::optional<std::int32_t> courant = vue.OffsetCellule())
        return Plage{*courant, 1};
    return std::nullopt;
}

void Selection::Dessine() const
{
    const std::int32_t k = vue.Page();
    std::vector<QRect> tZones;
    if (ancre && k >= 0) {
        // The selection's part on page k, as page positions 0 to 255.
        const std::int32_t premier = k * nOctetsParPage;
        const std::int32_t dernier = std::min(premier + (nOctetsParPage - 1), doc.Taille() - 1);
        const std::int32_t i0 = std::max(std::min(*ancre, nFin), premier) - premier;
        const std::int32_t i1 = std::min(std::max(*ancre, nFin), dernier) - premier;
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

void Selection::EtendParTouche(int codeTouche)
{
    const std::optional<std::int32_t> courant = vue.OffsetCellule();
    if (!courant)
        return;
    const std::int32_t o = *courant;
    const std::int32_t debutLigne = o - o % nOctetsParLigne;
    switch (codeTouche) {
    case 37: Etend(o - 1); break;
    case 39: Etend(o + 1); break;
    case 38: Etend(o - nOctetsParLigne); break;
    case 40: Etend(o + nOctetsParLigne); break;
    case 33: Etend(o - nOctetsParPage); break;
    case 34: Etend(o + nOctetsParPage); break;
    case 36: Etend(debutLigne); break;
    case 35: Etend(debutLigne + (nOctetsParLigne - 1)); break;
    default: break;
    }
}

void Selection::EtendVersCellule(int ligne, int colonne)
{
    const std::int32_t k = vue.Page();
    if (k < 0 || !EstColonneOctet(colonne) || grd->TexteCellule(ligne, colonne).isEmpty())
        return;
    Etend(OffsetDeCellule(k, ligne, colonne));
}
