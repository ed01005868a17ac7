#include "find/Chercheur.h"

#include "find/OctetsRapides.h"

#include <algorithm>
#include <array>
#include <vector>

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

std::optional<Ancres> AncresLesPlusRares(const Motif& motif, std::span<const std::uint8_t> octets)
{
    const std::array<std::int64_t, 256> t = Histogramme(octets);
    std::vector<std::pair<std::int64_t, std::size_t>> tFrequences;
    for (std::size_t i = 0; i < motif.size(); ++i) {
        const PositionMotif& p = motif[i];
        if (!p.bJoker)
            tFrequences.emplace_back(t[p.b] + (p.bAutre != p.b ? t[p.bAutre] : 0), i);
    }
    if (tFrequences.empty())
        return std::nullopt;
    std::stable_sort(tFrequences.begin(), tFrequences.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    Ancres ancres{tFrequences[0].second, {}};
    // A byte that the sample never holds is rarer than any pair: memchr alone runs fastest.
    if (tFrequences.size() > 1 && tFrequences[0].first > 0)
        ancres.k2 = tFrequences[1].second;
    return ancres;
}

Chercheur::Chercheur(const Motif& motif, std::span<const std::uint8_t> octets)
    : motif(motif), octets(octets), automate(motif), ancres(AncresLesPlusRares(motif, octets))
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

OctetAncre Chercheur::Octet(std::size_t k) const
{
    return {k, motif[k].b, motif[k].bAutre};
}

std::int64_t Chercheur::CandidatSuivant(std::int64_t nDebut, std::int64_t nFin) const
{
    const std::uint8_t* p = octets.data();
    const auto n = std::size_t(nFin - nDebut);
    const OctetAncre u = Octet(ancres->k);
    if (ancres->k2) {
        const std::uint8_t* q = PremierDePaire(p + nDebut, n, u, Octet(*ancres->k2));
        return q ? q - p : -1;
    }
    const std::uint8_t* q = PremierDe(p + nDebut + std::int64_t(u.k), n, u.a, u.b);
    return q ? (q - p) - std::int64_t(u.k) : -1;
}

std::int64_t Chercheur::CandidatPrecedent(std::int64_t nDebut, std::int64_t nFin) const
{
    const std::uint8_t* p = octets.data();
    const auto n = std::size_t(nFin - nDebut);
    const OctetAncre u = Octet(ancres->k);
    if (ancres->k2) {
        const std::uint8_t* q = DernierDePaire(p + nDebut, n, u, Octet(*ancres->k2));
        return q ? q - p : -1;
    }
    const std::uint8_t* q = DernierDe(p + nDebut + std::int64_t(u.k), n, u.a, u.b);
    return q ? (q - p) - std::int64_t(u.k) : -1;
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
    if (!ancres) {
        for (std::int64_t s = nDebut; s < nFin; ++s) {
            if (rencontre(s))
                return s;
        }
        return -1;
    }
    const std::int64_t nBudget = (nFin - nDebut) / 4;
    std::int64_t nTravail = 0;
    for (std::int64_t s = nDebut; s < nFin;) {
        if (nTravail > nBudget) {
            // Too many candidates here: the automaton takes what is left of the block.
            return automate.Parcourt(p, s, nFin, rencontre);
        }
        const std::int64_t c = CandidatSuivant(s, nFin);
        if (c < 0)
            return -1;
        if (Verifie(c, nTravail) && rencontre(c))
            return c;
        s = c + 1;
    }
    return -1;
}

std::int64_t Chercheur::ArriereDansBloc(std::int64_t nDebut, std::int64_t nFin) const
{
    const std::uint8_t* p = octets.data();
    if (!ancres)
        return nFin - 1;
    const std::int64_t nBudget = (nFin - nDebut) / 4;
    std::int64_t nTravail = 0;
    for (std::int64_t f = nFin; f > nDebut;) {
        if (nTravail > nBudget)
            return automate.Dernier(p, nDebut, f);
        const std::int64_t c = CandidatPrecedent(nDebut, f);
        if (c < 0)
            return -1;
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
