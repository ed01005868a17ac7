// The « Rechercher » dialog's replacing and its pattern taken from the selection.

#include "document/Hote.h"
#include "document/ValeursHexa.h"
#include "find/FormRecherche.h"
#include "find/RemplaceTout.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

constexpr std::int32_t nSelectionMin = 2;
// Both bounds are included. 64 bytes make 64 * 2 + 63 = 191 characters with the blanks, within the
// field's 256.
constexpr std::int32_t nSelectionMax = 64;

// One undo step of a replace-all: a range a match, matches that touch in one range,
// and the bytes they get; how many matches.
struct Ecriture
{
    std::vector<Plage> tPlages;
    std::vector<std::uint8_t> tNouveaux;
    std::size_t nOccurrences = 0;
};

Ecriture EcritureDe(const ListeRemplacements& liste)
{
    const std::size_t m = liste.Longueur();
    Ecriture e;
    e.nOccurrences = liste.Nombre();
    e.tPlages.reserve(liste.Nombre());
    e.tNouveaux.resize(liste.Nombre() * m);
    for (std::size_t i = 0; i < liste.Nombre(); ++i) {
        const std::int32_t nOffset = liste.Offset(i);
        // Offsets arrive ascending and the matches kept do not overlap, so comparing with the last
        // range is enough: with m = 4, matches at 10, 14 and 20 give the ranges {10, 8} and {20,
        // 4}.
        if (!e.tPlages.empty() && e.tPlages.back().Fin() == nOffset)
            e.tPlages.back().n += std::int32_t(m);
        else
            e.tPlages.push_back({nOffset, std::int32_t(m)});
        // Merged or not, match i owns the m bytes from i * m, as the ranges follow the order of
        // the matches.
        liste.Nouveaux(i, std::span(e.tNouveaux).subspan(i * m, m));
    }
    return e;
}

} // namespace

std::optional<Remplacement> FormRecherche::LitRemplacement(std::size_t nLongueurMotif)
{
    const LectureRemplacement lecture = optHexa->isChecked()
        ? LitRemplacementHexa(txtRemplacement->text(), nLongueurMotif)
        : LitRemplacementTexte(txtRemplacement->text(), nLongueurMotif);
    if (!lecture.Lu()) {
        AfficheEtat(lecture.sRaison);
        return std::nullopt;
    }
    return lecture.remplacement;
}

std::optional<std::pair<Motif, Remplacement>> FormRecherche::LitMotifEtRemplacement()
{
    // The pattern goes first: its length is needed to read the replacement, and when both are
    // wrong its reason is the one shown.
    std::optional<Motif> motif = LitMotif();
    if (!motif)
        return std::nullopt;
    std::optional<Remplacement> remplacement = LitRemplacement(motif->size());
    if (!remplacement)
        return std::nullopt;
    return std::pair(std::move(*motif), std::move(*remplacement));
}

// Replaces only a selection that matches now; otherwise it just moves to a match, which a second
// call then replaces. The search that follows gets Fin() - 1 because ChercheDepuis starts one byte
// past its argument: a match at 16 of length 4 passes 19 and resumes at 20.
void FormRecherche::Remplace()
{
    const auto lus = LitMotifEtRemplacement();
    if (!lus)
        return;
    const auto& [motif, remplacement] = *lus;
    const auto m = std::int32_t(motif.size());
    const std::span<const std::uint8_t> octets = hote.Octets();
    const std::optional<Plage> selection = hote.PlageSelection();
    if (!selection || selection->n != m
        || !EstOccurrence(motif, octets.subspan(std::size_t(selection->debut), std::size_t(m)))) {
        ChercheDepuis(motif, hote.OffsetCourant(), Sens::Suivant);
        return;
    }
    // A copy of the old bytes, since positions that the replacement keeps must come through
    // unchanged. The :: below is needed: the method of the same name hides the free function.
    std::vector<std::uint8_t> tNouveaux(octets.begin() + selection->debut, octets.begin() + selection->Fin());
    ::Remplace(remplacement, tNouveaux);
    hote.Ecrit({&*selection, 1}, tNouveaux);
    // The next match starts past the one replaced.
    ChercheDepuis(motif, selection->Fin() - 1, Sens::Suivant,
                  QStringLiteral("Remplacé à l'offset %1. ").arg(HexaFixe(selection->debut, 8)));
}

void FormRecherche::RemplaceTout()
{
    const auto lus = LitMotifEtRemplacement();
    if (!lus)
        return;
    const auto& [motif, remplacement] = *lus;
    const std::span<const std::uint8_t> octets = hote.Octets();
    std::optional<Ecriture> ecriture;
    const bool bFini = Execute([&](const ControleBalayage& controle) {
        if (const std::optional<ListeRemplacements> liste = TrouveRemplacements(motif, remplacement, octets, controle))
            ecriture = EcritureDe(*liste);
    });
    // ecriture is also empty when the scan was stopped midway. Up to here the document has only
    // been read, so returning leaves it as it was.
    if (!bFini || !ecriture) {
        AfficheEtat(QStringLiteral("Remplacement annulé : rien n'a changé."));
        return;
    }
    if (!ecriture->tPlages.empty())
        hote.Ecrit(ecriture->tPlages, ecriture->tNouveaux);
    // Counts matches, not ranges: two that touch share a range and count as two.
    AfficheEtat(MessageRemplacees(std::int64_t(ecriture->nOccurrences)));
}

void FormRecherche::PrendSelection()
{
    const std::optional<Plage> selection = hote.PlageSelection();
    if (!selection || selection->n < nSelectionMin || selection->n > nSelectionMax)
        return;
    const std::span<const std::uint8_t> octets =
        hote.Octets().subspan(std::size_t(selection->debut), std::size_t(selection->n));
    // A match found by the last search keeps the pattern that found it.
    if (const LectureMotif lecture = LectureDuMotif(); lecture.Lu() && EstOccurrence(lecture.motif, octets))
        return;
    QStringList tPaires;
    for (const std::uint8_t b : octets)
        tPaires << HexaFixe(b, 2);
    txtMotif->setText(tPaires.join(u' '));
    // Unchecks optTexte, whose toggled signal disables the case box.
    optHexa->setChecked(true);
}
