#include "find/Chercheur.h"

#include "find/OctetsRapides.h"

#include <algorithm>

namespace {

// What a candidate costs beyond the bytes it compares: finding it.
constexpr std::int64_t nCoutCandidat = 8;
// The verifying a block may do beyond a quarter of the starts passed before it floods:
// a few clustered matches are no flood, and a flood costs little before it is seen.
constexpr std::int64_t nMargeMax = 1 << 14;
// Anchors chosen from a block before its rest goes to the automaton.
constexpr int nChoixParBloc = 2;

// The verifying done on a run of candidates, against what it may do: a quarter of the
// starts passed, beyond a margin. The bound is worked out anew only when the work
// reaches the last one, so that a candidate that does not flood costs one comparison.
class Budget
{
public:
    explicit Budget(std::int64_t nMarge) : nMarge(nMarge), nSeuil(nMarge) {}

    bool Deborde(std::int64_t nPasses)
    {
        if (nTravail <= nSeuil)
            return false;
        nSeuil = nPasses / 4 + nMarge;
        return nTravail > nSeuil;
    }

    std::int64_t nTravail = 0;

private:
    std::int64_t nMarge;
    std::int64_t nSeuil;
};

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

// A small range floods sooner, so that its candidates never cost more than its bytes.
std::int64_t Chercheur::Marge(std::int64_t nDebut, std::int64_t nFin)
{
    return std::min(nMargeMax, (nFin - nDebut) / 4);
}

std::optional<Ancres> Chercheur::AncresDuBloc(std::int64_t nDebut, std::int64_t nFin) const
{
    return AncresLesPlusRares(motif, octets.subspan(std::size_t(nDebut), std::size_t(nFin - nDebut) + motif.size() - 1),
                              echantillonBloc);
}

template <typename F>
std::int64_t Chercheur::ParcourtCandidats(const Ancres& a, std::int64_t nDebut, std::int64_t nFin, F f) const
{
    const std::uint8_t* p = octets.data();
    const OctetAncre u = Octet(a.k);
    if (a.k2) {
        const std::int64_t c = ParcourtPaires(p + nDebut, nFin - nDebut, u, Octet(*a.k2),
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
std::int64_t Chercheur::ParcourtCandidatsArriere(const Ancres& a, std::int64_t nDebut, std::int64_t nFin, F f) const
{
    const std::uint8_t* p = octets.data();
    const OctetAncre u = Octet(a.k);
    if (a.k2) {
        const std::int64_t c = ParcourtPairesArriere(p + nDebut, nFin - nDebut, u, Octet(*a.k2),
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
std::int64_t Chercheur::AvantDansBloc(std::int64_t nDebut, std::int64_t nFin, std::optional<Ancres>& courantes,
                                      Rencontre rencontre) const
{
    if (!courantes) {
        for (std::int64_t s = nDebut; s < nFin; ++s) {
            if (rencontre(s))
                return s;
        }
        return -1;
    }
    const std::int64_t nMarge = Marge(nDebut, nFin);
    for (int nChoix = 0;; ++nChoix) {
        // On a flood, the candidate that saw it is where the next anchors, or the
        // automaton, take over.
        Budget budget(nMarge);
        std::int64_t nReprise = -1;
        const std::int64_t c = ParcourtCandidats(*courantes, nDebut, nFin, [&](std::int64_t s) {
            if (budget.Deborde(s - nDebut)) {
                nReprise = s;
                return true;
            }
            return Verifie(s, budget.nTravail) && rencontre(s);
        });
        if (nReprise < 0)
            return c;
        if (bGardeAncres || nChoix == nChoixParBloc)
            return automate.Parcourt(octets.data(), nReprise, nFin, rencontre);
        nDebut = nReprise;
        courantes = AncresDuBloc(nDebut, nFin);
    }
}

std::int64_t Chercheur::ArriereDansBloc(std::int64_t nDebut, std::int64_t nFin, std::optional<Ancres>& courantes) const
{
    if (!courantes)
        return nFin - 1;
    const std::int64_t nMarge = Marge(nDebut, nFin);
    for (int nChoix = 0;; ++nChoix) {
        Budget budget(nMarge);
        std::int64_t nReprise = -1;
        const std::int64_t c = ParcourtCandidatsArriere(*courantes, nDebut, nFin, [&](std::int64_t s) {
            if (budget.Deborde(nFin - s)) {
                nReprise = s;
                return true;
            }
            return Verifie(s, budget.nTravail);
        });
        if (nReprise < 0)
            return c;
        if (bGardeAncres || nChoix == nChoixParBloc)
            return automate.Dernier(octets.data(), nDebut, nReprise + 1);
        nFin = nReprise + 1;
        courantes = AncresDuBloc(nDebut, nFin);
    }
}

Chercheur::Resultat Chercheur::Suivant(std::int64_t nDebut, std::int64_t nFin, const ControleBalayage& controle) const
{
    nFin = FinUtile(nFin);
    std::optional<Ancres> courantes = ancres;
    for (std::int64_t a = std::max<std::int64_t>(nDebut, 0); a < nFin; a += nBloc) {
        if (!Continue(controle))
            return {Fin::Arrete};
        const std::int64_t b = std::min(a + nBloc, nFin);
        const std::int64_t c = AvantDansBloc(a, b, courantes, [](std::int64_t) { return true; });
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
    std::optional<Ancres> courantes = ancres;
    for (std::int64_t b = FinUtile(nFin); b > nDebut; b -= nBloc) {
        if (!Continue(controle))
            return {Fin::Arrete};
        const std::int64_t a = std::max(b - nBloc, nDebut);
        const std::int64_t c = ArriereDansBloc(a, b, courantes);
        if (controle.pFaits)
            controle.pFaits->fetch_add(b - a, std::memory_order_relaxed);
        if (c >= 0)
            return {Fin::Trouve, c};
    }
    return {};
}

template <typename Rencontre>
bool Chercheur::ParcourtTout(const ControleBalayage& controle, Rencontre rencontre) const
{
    const std::int64_t nFin = FinUtile(std::int64_t(octets.size()));
    std::optional<Ancres> courantes = ancres;
    for (std::int64_t a = 0; a < nFin; a += nBloc) {
        if (!Continue(controle))
            return false;
        const std::int64_t b = std::min(a + nBloc, nFin);
        AvantDansBloc(a, b, courantes, [&rencontre](std::int64_t s) {
            rencontre(s);
            return false;
        });
        if (controle.pFaits)
            controle.pFaits->fetch_add(b - a, std::memory_order_relaxed);
    }
    return true;
}

std::optional<std::int64_t> Chercheur::Compte(const ControleBalayage& controle) const
{
    std::int64_t n = 0;
    if (!ParcourtTout(controle, [&n](std::int64_t) { ++n; }))
        return std::nullopt;
    return n;
}

bool Chercheur::Visite(const ControleBalayage& controle, const std::function<void(std::int64_t)>& visite) const
{
    return ParcourtTout(controle, visite);
}
