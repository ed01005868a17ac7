#include "bench/BancRecherche.h"

#include "find/Chercheur.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr int nRepetitions = 5;

template <typename Action>
double MedianeDe(Action action, int n = nRepetitions)
{
    std::vector<double> t;
    for (int i = 0; i < n; ++i)
        t.push_back(Chronometre(action));
    return Mediane(t);
}

QString Debit(double dMillisecondes, std::span<const std::uint8_t> octets)
{
    return QStringLiteral("%1 (%2 GB/s)")
        .arg(Duree(dMillisecondes))
        .arg(double(octets.size()) / dMillisecondes / 1e6, 0, 'f', 1);
}

} // namespace

BancRecherche::BancRecherche(std::span<const std::uint8_t> octets, std::uint8_t bAbsent, std::vector<Ligne>& tLignes)
    : octets(octets), tLignes(tLignes)
{
    dF = MedianeDe([&] {
        if (std::memchr(octets.data(), bAbsent, octets.size()))
            Signale(QStringLiteral("octet témoin présent"));
    });
}

void BancRecherche::Recherche(const QString& sQuoi, const Motif& motif, bool bArriere, std::optional<Ancres> ancres,
                     double dCible)
{
    Chercheur chercheur(motif, octets);
    if (ancres)
        chercheur.FixeAncres(*ancres, true);
    const auto n = std::int64_t(octets.size());
    const double d = MedianeDe([&] {
        const Chercheur::Resultat r = bArriere ? chercheur.Precedent(0, n, {}) : chercheur.Suivant(0, n, {});
        if (r.fin != Chercheur::Fin::Absent)
            Signale(QStringLiteral("%1 : trouvé à %2").arg(sQuoi).arg(r.nOffset));
    });
    Ajoute(sQuoi + (bArriere ? QStringLiteral(", backward") : QStringLiteral(", forward")), d, dCible);
}

void BancRecherche::Compte(const QString& sQuoi, const Motif& motif, std::int64_t nAttendu, double dCible)
{
    const Chercheur chercheur(motif, octets);
    const double d = MedianeDe([&] {
        if (chercheur.Compte({}) != nAttendu)
            Signale(QStringLiteral("%1 : compte faux").arg(sQuoi));
    });
    Ajoute(sQuoi, d, dCible);
}

void BancRecherche::Autres(const QString& sQuoi, const Motif& motif)
{
    std::vector<std::uint8_t> tOctets;
    for (const PositionMotif& p : motif)
        tOctets.push_back(p.b);
    const std::uint8_t* pDebut = octets.data();
    const std::uint8_t* pFin = pDebut + octets.size();
    const double dMemmem = MedianeDe([&] {
        if (::memmem(pDebut, octets.size(), tOctets.data(), tOctets.size()))
            Signale(QStringLiteral("memmem : trouvé"));
    }, 1);
    Ajoute(QStringLiteral("for comparison, glibc memmem: ") + sQuoi, dMemmem, -1);
    const std::boyer_moore_horspool_searcher cherche(tOctets.begin(), tOctets.end());
    const double dBmh = MedianeDe([&] {
        if (std::search(pDebut, pFin, cherche) != pFin)
            Signale(QStringLiteral("boyer_moore_horspool : trouvé"));
    }, 1);
    Ajoute(QStringLiteral("for comparison, std::boyer_moore_horspool_searcher: ") + sQuoi, dBmh, -1);
}

void BancRecherche::Ajoute(const QString& sQuoi, double d, double dCible)
{
    const double r = Ratio(dF, d);
    tLignes.push_back({sQuoi, Debit(d, octets),
                       QStringLiteral("F = memchr for an absent byte, same buffer: ") + Debit(dF, octets), r,
                       dCible < 0 ? QStringLiteral("—") : QStringLiteral("≥ %1 F").arg(dCible),
                       dCible < 0 || r >= dCible});
}

Motif Hexa(const char* s)
{
    return LitMotifHexa(QString::fromLatin1(s)).motif;
}
