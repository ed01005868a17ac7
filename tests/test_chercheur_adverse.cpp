#include "find/Chercheur.h"
#include "find/Motif.h"
#include "tests/support/ReferenceRecherche.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Lengths around the automaton's words, up to the longest pattern.
const std::size_t tLongueurs[] = {1, 2, 3, 4, 31, 62, 63, 64, 65, 100, 127, 128, 129, 191, 192, 193, 255, 256};

// A position of a pattern drawn among bytes: mostly b, sometimes another case or a wildcard.
PositionMotif PositionAuHasard(std::uint8_t b, const Octets& tAutres, std::mt19937& alea)
{
    const unsigned nSorte = alea() % 16;
    PositionMotif p{b, b, nSorte == 0};
    if (nSorte == 1)
        p.bAutre = tAutres[alea() % tAutres.size()];
    return p;
}

// Against the anchors: the pattern is mostly the byte that fills the document (a…b
// grown long), or a short period repeated over all its positions, which the document
// repeats too; the document holds copies of the pattern, some with a byte broken.
struct CasAdverse
{
    Motif motif;
    Octets octets;
    std::vector<Ancres> tAncres;
};

CasAdverse CasAuHasard(std::size_t m, bool bPeriodique, std::mt19937& alea)
{
    const Octets tAlphabet{'a', 'b', 'A', 'c', 0x00};
    Octets tPeriode(bPeriodique ? 1 + alea() % 7 : 1);
    for (std::uint8_t& b : tPeriode)
        b = tAlphabet[alea() % tAlphabet.size()];
    CasAdverse cas;
    for (std::size_t i = 0; i < m; ++i)
        cas.motif.push_back(PositionAuHasard(tPeriode[i % tPeriode.size()], tAlphabet, alea));
    cas.motif[alea() % m] = PositionAuHasard(tAlphabet[alea() % tAlphabet.size()], tAlphabet, alea);
    cas.octets.resize(m + alea() % 1200);
    const unsigned nRarete = 2 + alea() % 500;
    for (std::size_t i = 0; i < cas.octets.size(); ++i)
        cas.octets[i] = alea() % nRarete == 0 ? tAlphabet[alea() % tAlphabet.size()] : tPeriode[i % tPeriode.size()];
    for (unsigned nCopie = alea() % 4; nCopie > 0; --nCopie) {
        const std::size_t nOffset = alea() % (cas.octets.size() - m + 1);
        for (std::size_t i = 0; i < m; ++i)
            cas.octets[nOffset + i] = cas.motif[i].bJoker ? std::uint8_t(alea()) : (alea() % 2 ? cas.motif[i].b : cas.motif[i].bAutre);
        if (alea() % 2)
            cas.octets[nOffset + alea() % m] ^= 0x20;
    }
    cas.tAncres = AncresAuHasard(cas.motif, alea);
    // The anchors on positions that the filling byte satisfies: every start a candidate.
    std::vector<std::size_t> tNoyees;
    for (std::size_t i = 0; i < m; ++i) {
        if (!cas.motif[i].bJoker && cas.motif[i].Accepte(tPeriode[i % tPeriode.size()]))
            tNoyees.push_back(i);
    }
    if (!tNoyees.empty())
        cas.tAncres.push_back({tNoyees[alea() % tNoyees.size()], {}});
    if (tNoyees.size() > 1)
        cas.tAncres.push_back({tNoyees.front(), tNoyees.back()});
    return cas;
}

} // namespace

class TestChercheurAdverse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void adverses();
    void echantillonPiege_data();
    void echantillonPiege();
};

// Floods and long periodic patterns at every length around the automaton's words,
// against the naive scan: the anchors chosen anew, the automaton, and their hand-over.
void TestChercheurAdverse::adverses()
{
    std::mt19937 alea(30);
    for (int nCas = 0; nCas < 300; ++nCas) {
        const std::size_t m = tLongueurs[std::size_t(nCas) % std::size(tLongueurs)];
        const CasAdverse cas = CasAuHasard(m, nCas % 2 == 1, alea);
        const QString sDifference = Compare(cas.motif, cas.octets, cas.tAncres, 1 + std::int64_t(cas.octets.size()) / 40);
        if (!sDifference.isEmpty())
            QFAIL(qPrintable(QStringLiteral("cas %1 (%2 positions) : %3").arg(nCas).arg(m).arg(sDifference)));
    }
}

void TestChercheurAdverse::echantillonPiege_data()
{
    QTest::addColumn<int>("positions");
    for (const int m : {4, 63, 64, 65, 256})
        QTest::addRow("a…b de %d", m) << m;
}

// The document's sample (64 slices of 1 KiB) holds 'c' and the rest 'a', so that a…b
// anchors on 'a' and floods every block: matches across a block's end, right after a
// slice and at the last byte are still found both ways, and counted.
void TestChercheurAdverse::echantillonPiege()
{
    QFETCH(int, positions);
    const auto m = std::size_t(positions);
    Octets octets(std::size_t(2 * Chercheur::nBloc + 4096), 'a');
    const std::size_t nPas = octets.size() / 64;
    for (std::size_t i = 0; i < octets.size(); i += nPas)
        std::fill_n(octets.begin() + std::ptrdiff_t(i), std::min<std::size_t>(1024, octets.size() - i), 'c');
    const std::vector<std::int64_t> tAttendus{std::int64_t(nPas + 1024), Chercheur::nBloc - 3,
                                              std::int64_t(octets.size() - m)};
    for (const std::int64_t nOffset : tAttendus) {
        std::fill_n(octets.begin() + nOffset, m - 1, 'a');
        octets[std::size_t(nOffset) + m - 1] = 'b';
    }
    Motif motif(m - 1, PositionMotif{'a', 'a', false});
    motif.push_back({'b', 'b', false});
    const Chercheur chercheur(motif, octets);
    const auto n = std::int64_t(octets.size());
    QCOMPARE(chercheur.Compte({}), std::optional<std::int64_t>(3));
    std::int64_t nPrecedent = -1;
    for (const std::int64_t nAttendu : tAttendus) {
        QCOMPARE(Offset(chercheur.Suivant(nPrecedent + 1, n, {})), nAttendu);
        QCOMPARE(Offset(chercheur.Precedent(0, nAttendu + 1, {})), nAttendu);
        QCOMPARE(Offset(chercheur.Precedent(0, nAttendu, {})), nPrecedent);
        nPrecedent = nAttendu;
    }
    QCOMPARE(Offset(chercheur.Suivant(nPrecedent + 1, n, {})), -1);
}

QTEST_APPLESS_MAIN(TestChercheurAdverse)
#include "test_chercheur_adverse.moc"
