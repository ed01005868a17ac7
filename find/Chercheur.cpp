#include "find/Chercheur.h"

#include "find/OctetsRapides.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::int64_t nTranchesEchantillon = 64;
constexpr std::int64_t nTailleTranche = 1024;
// What a candidate costs beyond the bytes it compares: the call that found it.
constexpr std::int64_t nCoutCandidat = 8;

std::array<std::int64_t, 256> Histogramme(std::span<const std::uint8_t> octets)
{
    std::array<std::int64_t, 256> t{};
    const auto n = std::int64_t(octets.size());
    const std::int64_t nPas = std::max<std::int64_t>(n / nTranchesEchantillon, nTailleTranche);
    for (std::int64_t debut = 0; debut < n; debut += nPas) {
        for (std::int64_t i = debut; i < std::min(debut + nTailleTranche, n); ++i)
            ++t[octets[std::size_t(i)]];
    }
    return t;
}

} // namespace

std::optional<std::size_t> AncreLaPlusRare(const Motif& motif, std::span<const std::uint8_t> octets)
{
    const std::array<std::int64_t, 256> t = Histogramme(octets);
    std::optional<std::size_t> nMeilleure;
    std::int64_t nMoins = 0;
    for (std::size_t i = 0; i < motif.size(); ++i) {
        const PositionMotif& p = motif[i];
        if (p.bJoker)
            continue;
        const std::int64_t n = t[p.b] + (p.bAutre != p.b ? t[p.bAutre] : 0);
        if (!nMeilleure || n < nMoins) {
            nMeilleure = i;
            nMoins = n;
        }
    }
    return nMeilleure;
}

Chercheur::Chercheur(const Motif& motif, std::span<const std::uint8_t> octets)
    : motif(motif), octets(octets), automate(motif), nAncre(AncreLaPlusRare(motif, octets))
{
}

std::int64_t Chercheur::FinUtile(std::int64_t nFin) const
{
    return std::min(nFin, std::int64_t(octets.size()) - std::int64_t(motif.size()) + 1);
}

bool Chercheur::Continue(const ControleBalayage& controle) const
{
    if (controle.ralenti)
        controle.ralenti();
    return !controle.pArret || !controle.pArret->load(std::memory_order_relaxed);
}

bool Chercheur::Verifie(std::int64_t nOffset, std::int64_t& nTravail) const
{
    const std::uint8_t* p = octets.data() + nOffset;
    nTravail += nCoutCandidat;
    for (std::size_t i = 0; i < motif.size(); ++i) {
        if (!motif[i].Accepte(p[i])) {
            nTravail += std::int64_t(i);
            return false;
        }
    }
    nTravail += std::int64_t(motif.size());
    return true;
}

// Calls rencontre with each match starting in [nDebut, nFin), in order, until it answers
// true; that start, or -1.
template <typename Rencontre>
std::int64_t Chercheur::AvantDansBloc(std::int64_t nDebut, std::int64_t nFin, Rencontre rencontre) const
{
    const std::uint8_t* p = octets.data();
    if (!nAncre) {
        for (std::int64_t s = nDebut; s < nFin; ++s) {
            if (rencontre(s))
                return s;
        }
        return -1;
    }
    const auto k = std::int64_t(*nAncre);
    const PositionMotif& ancre = motif[*nAncre];
    const std::int64_t nBudget = (nFin - nDebut) / 4;
    std::int64_t nTravail = 0;
    for (std::int64_t s = nDebut; s < nFin;) {
        if (nTravail > nBudget) {
            // Too many candidates here: the automaton takes what is left of the block.
            return automate.Parcourt(p, s, nFin, rencontre);
        }
        const std::uint8_t* q = PremierDe(p + s + k, std::size_t(nFin - s), ancre.b, ancre.bAutre);
        if (!q)
            return -1;
        const std::int64_t c = (q - p) - k;
        if (Verifie(c, nTravail) && rencontre(c))
            return c;
        s = c + 1;
    }
    return -1;
}

std::int64_t Chercheur::ArriereDansBloc(std::int64_t nDebut, std::int64_t nFin) const
{
    const std::uint8_t* p = octets.data();
    if (!nAncre)
        return nFin - 1;
    const auto k = std::int64_t(*nAncre);
    const PositionMotif& ancre = motif[*nAncre];
    const std::int64_t nBudget = (nFin - nDebut) / 4;
    std::int64_t nTravail = 0;
    for (std::int64_t f = nFin; f > nDebut;) {
        if (nTravail > nBudget)
            return automate.Dernier(p, nDebut, f);
        const std::uint8_t* q = DernierDe(p + nDebut + k, std::size_t(f - nDebut), ancre.b, ancre.bAutre);
        if (!q)
            return -1;
        const std::int64_t c = (q - p) - k;
        if (Verifie(c, nTravail))
            return c;
        f = c;
    }
    return -1;
}

Chercheur::Resultat Chercheur::Suivant(std::int64_t nDebut, std::int64_t nFin, const ControleBalayage& controle) const
{
    nFin = FinUtile(nFin);
    for (std::int64_t a = std::max<std::int64_t>(nDebut, 0); a < nFin; a += nBloc) {
        if (!Continue(controle))
            return {Fin::Arrete};
        const std::int64_t b = std::min(a + nBloc, nFin);
        const std::int64_t c = AvantDansBloc(a, b, [](std::int64_t) { return true; });
        if (controle.pFaits)
            controle.pFaits->fetch_add(b - a, std::memory_order_relaxed);
        if (c >= 0)
            return {Fin::Trouve, c};
    }
    return {};
}

Chercheur::Resultat Chercheur::Precedent(std::int64_t nDebut, std::int64_t nFin, const ControleBalayage& controle) const
{
    nDebut = std::max<std::int64_t>(nDebut, 0);
    for (std::int64_t b = FinUtile(nFin); b > nDebut; b -= nBloc) {
        if (!Continue(controle))
            return {Fin::Arrete};
        const std::int64_t a = std::max(b - nBloc, nDebut);
        const std::int64_t c = ArriereDansBloc(a, b);
        if (controle.pFaits)
            controle.pFaits->fetch_add(b - a, std::memory_order_relaxed);
        if (c >= 0)
            return {Fin::Trouve, c};
    }
    return {};
}

std::optional<std::int64_t> Chercheur::Compte(const ControleBalayage& controle) const
{
    std::int64_t n = 0;
    const std::int64_t nFin = FinUtile(std::int64_t(octets.size()));
    for (std::int64_t a = 0; a < nFin; a += nBloc) {
        if (!Continue(controle))
            return std::nullopt;
        const std::int64_t b = std::min(a + nBloc, nFin);
        AvantDansBloc(a, b, [&n](std::int64_t) {
            ++n;
            return false;
        });
        if (controle.pFaits)
            controle.pFaits->fetch_add(b - a, std::memory_order_relaxed);
    }
    return n;
}
