#include "find/Chercheur.h"

#include "find/OctetsRapides.h"

#include <algorithm>

namespace {

// What a candidate costs beyond the bytes it compares: finding it.
constexpr std::int64_t nCoutCandidat = 8;

} // namespace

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

template <typename F>
std::int64_t Chercheur::ParcourtCandidats(std::int64_t nDebut, std::int64_t nFin, F f) const
{
    const std::uint8_t* p = octets.data();
    const OctetAncre u = Octet(ancres->k);
    if (ancres->k2) {
        const std::int64_t c = ParcourtPaires(p + nDebut, nFin - nDebut, u, Octet(*ancres->k2),
                                              [&](std::int64_t s) { return f(nDebut + s); });
        return c < 0 ? -1 : nDebut + c;
    }
    const auto k = std::int64_t(u.k);
    for (std::int64_t s = nDebut; s < nFin;) {
        const std::uint8_t* q = PremierDe(p + s + k, std::size_t(nFin - s), u.a, u.b);
        if (!q)
            return -1;
        const std::int64_t c = (q - p) - k;
        if (f(c))
            return c;
        s = c + 1;
    }
    return -1;
}

template <typename F>
std::int64_t Chercheur::ParcourtCandidatsArriere(std::int64_t nDebut, std::int64_t nFin, F f) const
{
    const std::uint8_t* p = octets.data();
    const OctetAncre u = Octet(ancres->k);
    if (ancres->k2) {
        const std::int64_t c = ParcourtPairesArriere(p + nDebut, nFin - nDebut, u, Octet(*ancres->k2),
                                                     [&](std::int64_t s) { return f(nDebut + s); });
        return c < 0 ? -1 : nDebut + c;
    }
    const auto k = std::int64_t(u.k);
    for (std::int64_t e = nFin; e > nDebut;) {
        const std::uint8_t* q = DernierDe(p + nDebut + k, std::size_t(e - nDebut), u.a, u.b);
        if (!q)
            return -1;
        const std::int64_t c = (q - p) - k;
        if (f(c))
            return c;
        e = c;
    }
    return -1;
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
    if (!ancres) {
        for (std::int64_t s = nDebut; s < nFin; ++s) {
            if (rencontre(s))
                return s;
        }
        return -1;
    }
    // Past the budget, the automaton takes what is left of the block, from the candidate
    // that the budget stopped at on.
    const std::int64_t nBudget = (nFin - nDebut) / 4;
    std::int64_t nTravail = 0;
    std::int64_t nReprise = -1;
    const std::int64_t c = ParcourtCandidats(nDebut, nFin, [&](std::int64_t s) {
        if (nTravail > nBudget) {
            nReprise = s;
            return true;
        }
        return Verifie(s, nTravail) && rencontre(s);
    });
    return nReprise < 0 ? c : automate.Parcourt(octets.data(), nReprise, nFin, rencontre);
}

std::int64_t Chercheur::ArriereDansBloc(std::int64_t nDebut, std::int64_t nFin) const
{
    if (!ancres)
        return nFin - 1;
    const std::int64_t nBudget = (nFin - nDebut) / 4;
    std::int64_t nTravail = 0;
    std::int64_t nReprise = -1;
    const std::int64_t c = ParcourtCandidatsArriere(nDebut, nFin, [&](std::int64_t s) {
        if (nTravail > nBudget) {
            nReprise = s;
            return true;
        }
        return Verifie(s, nTravail);
    });
    return nReprise < 0 ? c : automate.Dernier(octets.data(), nDebut, nReprise + 1);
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
