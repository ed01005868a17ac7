#include "tests/support/ReferenceRecherche.h"

#include <algorithm>

namespace {

QString NomAncres(const std::optional<Ancres>& a)
{
    if (!a)
        return QStringLiteral("aucune");
    return QStringLiteral("%1+%2").arg(a->k).arg(a->k2 ? qint64(*a->k2) : -1);
}

} // namespace

// The plainest scan: every start, every position.
std::vector<std::int64_t> Naifs(const Motif& motif, const Octets& octets)
{
    std::vector<std::int64_t> t;
    for (std::size_t s = 0; s + motif.size() <= octets.size(); ++s) {
        bool b = true;
        for (std::size_t i = 0; i < motif.size() && b; ++i)
            b = motif[i].Accepte(octets[s + i]);
        if (b)
            t.push_back(std::int64_t(s));
    }
    return t;
}

std::int64_t Offset(Chercheur::Resultat r)
{
    return r.fin == Chercheur::Fin::Trouve ? r.nOffset : -1;
}

// Every anchor a pattern could have: each fixed position alone, and each pair of them.
std::vector<Ancres> ToutesAncres(const Motif& motif)
{
    std::vector<Ancres> t;
    for (std::size_t k = 0; k < motif.size(); ++k) {
        if (motif[k].bJoker)
            continue;
        t.push_back({k, {}});
        for (std::size_t k2 = 0; k2 < motif.size(); ++k2) {
            if (k2 != k && !motif[k2].bJoker)
                t.push_back({k, k2});
        }
    }
    return t;
}

// Every question the scanner answers, asked from every nPas-th start, against the naive
// scan's answers: with the anchors it chooses, then with each of tAncres, chosen anew
// where they flood and kept through the floods. The first difference, or nothing.
QString Compare(const Motif& motif, const Octets& octets, const std::vector<Ancres>& tAncres, std::int64_t nPas)
{
    const std::vector<std::int64_t> tAttendus = Naifs(motif, octets);
    const auto n = std::int64_t(octets.size());
    Chercheur chercheur(motif, octets);
    for (std::size_t i = 0; i <= 2 * tAncres.size(); ++i) {
        if (i > 0)
            chercheur.FixeAncres(tAncres[(i - 1) / 2], i % 2 == 0);
        const QString sAncres = NomAncres(chercheur.Ancre()) + (i > 0 && i % 2 == 0 ? QStringLiteral(" gardées") : QString());
        const std::optional<std::int64_t> nCompte = chercheur.Compte({});
        if (nCompte != std::int64_t(tAttendus.size()))
            return QStringLiteral("ancres %1 : %2 comptés, %3 attendus").arg(sAncres).arg(nCompte.value_or(-1)).arg(tAttendus.size());
        for (std::int64_t d = 0; d <= n; d = d == n ? n + 1 : std::min(d + nPas, n)) {
            const auto suivant = std::lower_bound(tAttendus.begin(), tAttendus.end(), d);
            const std::int64_t nSuivant = suivant == tAttendus.end() ? -1 : *suivant;
            const std::int64_t nPrecedent = suivant == tAttendus.begin() ? -1 : *(suivant - 1);
            if (Offset(chercheur.Suivant(d, n, {})) != nSuivant)
                return QStringLiteral("ancres %1 : suivant depuis %2").arg(sAncres).arg(d);
            if (Offset(chercheur.Precedent(0, d, {})) != nPrecedent)
                return QStringLiteral("ancres %1 : précédent avant %2").arg(sAncres).arg(d);
        }
    }
    return {};
}

// Two of a pattern's anchors drawn at random: one alone, and a pair.
std::vector<Ancres> AncresAuHasard(const Motif& motif, std::mt19937& alea)
{
    std::vector<Ancres> t;
    std::vector<Ancres> tSeules;
    std::vector<Ancres> tPaires;
    for (const Ancres& a : ToutesAncres(motif))
        (a.k2 ? tPaires : tSeules).push_back(a);
    for (const std::vector<Ancres>* pListe : {&tSeules, &tPaires}) {
        if (!pListe->empty())
            t.push_back((*pListe)[alea() % pListe->size()]);
    }
    return t;
}
