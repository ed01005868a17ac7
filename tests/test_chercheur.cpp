#include "find/Chercheur.h"
#include "find/Motif.h"
#include "find/OctetsRapides.h"
#include "find/Recherche.h"

#include <QTest>

#include <random>
#include <vector>

namespace {

using Octets = std::vector<std::uint8_t>;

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

QString NomAncres(const std::optional<Ancres>& a)
{
    if (!a)
        return QStringLiteral("aucune");
    return QStringLiteral("%1+%2").arg(a->k).arg(a->k2 ? qint64(*a->k2) : -1);
}

// Every question the scanner answers, asked from every nPas-th start, against the naive
// scan's answers: with the anchors it chooses, then with each of tAncres, chosen anew
// where they flood and kept through the floods. The first difference, or nothing.
QString Compare(const Motif& motif, const Octets& octets, const std::vector<Ancres>& tAncres, std::int64_t nPas = 1)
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

Octets Hexa(const char* s)
{
    Octets t;
    for (const PositionMotif& p : LitMotifHexa(QString::fromLatin1(s)).motif)
        t.push_back(p.b);
    return t;
}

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

class TestChercheur : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void petitsDocuments_data();
    void petitsDocuments();
    void aleatoire();
    void motifsLongs();
    void adverses();
    void echantillonPiege_data();
    void echantillonPiege();
    void octetsRapides();
    void debordements_data();
    void debordements();
    void reprise_data();
    void reprise();
    void arretEtAvancement();
    void messages();
};

void TestChercheur::petitsDocuments_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("motif");
    QTest::addColumn<bool>("texte");
    QTest::addColumn<QList<qint64>>("attendus");
    QTest::newRow("au début et finissant au dernier octet") << "41 42 00 41 42" << "41 42" << false << QList<qint64>{0, 3};
    QTest::newRow("chevauchements") << "00 00 00 00" << "00 00" << false << QList<qint64>{0, 1, 2};
    QTest::newRow("plus long que le document") << "41 42" << "41 42 43" << false << QList<qint64>{};
    QTest::newRow("document vide") << "" << "41" << false << QList<qint64>{};
    QTest::newRow("?? en tête") << "01 41 02 41" << "?? 41" << false << QList<qint64>{0, 2};
    QTest::newRow("?? en queue") << "41 01 41" << "41 ??" << false << QList<qint64>{0};
    QTest::newRow("jokers seuls") << "01 02 03" << "?? ??" << false << QList<qint64>{0, 1};
    QTest::newRow("sans casse") << "61 42 41 62 C9 E9" << "ab" << true << QList<qint64>{0, 2};
    QTest::newRow("accent sans casse") << "C9 E9 FF 9F" << "éÿ" << true << QList<qint64>{1};
    QTest::newRow("période du motif") << "AB AB AB AB AC AB AB AB AC" << "AB AB AB AC" << false << QList<qint64>{1, 5};
}

void TestChercheur::petitsDocuments()
{
    QFETCH(QString, document);
    QFETCH(QString, motif);
    QFETCH(bool, texte);
    QFETCH(QList<qint64>, attendus);
    const Octets octets = Hexa(document.toLatin1().constData());
    const Motif m = texte ? LitMotifTexte(motif, false).motif : LitMotifHexa(motif).motif;
    const std::vector<std::int64_t> tNaifs = Naifs(m, octets);
    QCOMPARE(QList<qint64>(tNaifs.begin(), tNaifs.end()), attendus);
    QCOMPARE(Compare(m, octets, ToutesAncres(m)), QString());
}

// Small alphabets, so that matches, near misses and floods all happen.
void TestChercheur::aleatoire()
{
    std::mt19937 alea(20261225);
    const Octets tAlphabet{0x00, 0x01, 0x41, 0x61, 0xC9, 0xE9};
    for (int nCas = 0; nCas < 3000; ++nCas) {
        Octets octets(alea() % 160);
        const std::size_t nLettres = 2 + alea() % (tAlphabet.size() - 1);
        for (std::uint8_t& b : octets)
            b = tAlphabet[alea() % nLettres];
        Motif motif(1 + alea() % 7);
        for (PositionMotif& p : motif) {
            p.b = p.bAutre = tAlphabet[alea() % nLettres];
            const unsigned nSorte = alea() % 8;
            p.bJoker = nSorte == 0;
            if (nSorte == 1)
                p.bAutre = tAlphabet[alea() % nLettres];
        }
        const QString sDifference = Compare(motif, octets, AncresAuHasard(motif, alea));
        if (!sDifference.isEmpty())
            QFAIL(qPrintable(QStringLiteral("cas %1 : %2").arg(nCas).arg(sDifference)));
    }
}

// Patterns of more than one automaton word, on two letters: the automaton's words carry.
void TestChercheur::motifsLongs()
{
    std::mt19937 alea(64);
    for (int nCas = 0; nCas < 60; ++nCas) {
        Octets octets(100 + alea() % 300);
        for (std::uint8_t& b : octets)
            b = std::uint8_t(alea() % 8 == 0);
        const std::size_t nDebut = alea() % 40;
        const std::size_t m = 60 + alea() % 80;
        Motif motif;
        for (std::size_t i = 0; i < m && nDebut + i < octets.size(); ++i)
            motif.push_back({octets[nDebut + i], octets[nDebut + i], alea() % 16 == 0});
        const QString sDifference = Compare(motif, octets, AncresAuHasard(motif, alea));
        if (!sDifference.isEmpty())
            QFAIL(qPrintable(QStringLiteral("cas %1 : %2").arg(nCas).arg(sDifference)));
    }
}

// Floods and long periodic patterns at every length around the automaton's words,
// against the naive scan: the anchors chosen anew, the automaton, and their hand-over.
void TestChercheur::adverses()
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

void TestChercheur::echantillonPiege_data()
{
    QTest::addColumn<int>("positions");
    for (const int m : {4, 63, 64, 65, 256})
        QTest::addRow("a…b de %d", m) << m;
}

// The document's sample (64 slices of 1 KiB) holds 'c' and the rest 'a', so that a…b
// anchors on 'a' and floods every block: matches across a block's end, right after a
// slice and at the last byte are still found both ways, and counted.
void TestChercheur::echantillonPiege()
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

// The vector loops against the plain ones, at every alignment and length around their steps.
void TestChercheur::octetsRapides()
{
    std::mt19937 alea(7);
    Octets octets(300);
    for (std::uint8_t& b : octets)
        b = std::uint8_t(alea() % 12);
    // No bytes at all, as an empty document gives: nothing found, and no null pointer
    // handed to the C library.
    QCOMPARE(PremierDe(nullptr, 0, 7, 7), nullptr);
    QCOMPARE(DernierDe(nullptr, 0, 7, 7), nullptr);
    for (std::size_t debut = 0; debut < 40; ++debut) {
        for (std::size_t n = 0; debut + n <= octets.size(); n += 1 + n / 16) {
            for (const auto& [a, b] : {std::pair<std::uint8_t, std::uint8_t>{7, 7}, {7, 9}, {200, 200}}) {
                const std::uint8_t* p = octets.data() + debut;
                const std::uint8_t* pPremier = nullptr;
                const std::uint8_t* pDernier = nullptr;
                for (const std::uint8_t* q = p; q < p + n; ++q) {
                    if (*q == a || *q == b) {
                        pPremier = pPremier ? pPremier : q;
                        pDernier = q;
                    }
                }
                QCOMPARE(PremierDeDeux(p, n, a, b), pPremier);
                QCOMPARE(DernierDeDeux(p, n, a, b), pDernier);
                QCOMPARE(PremierDe(p, n, a, b), pPremier);
                QCOMPARE(DernierDe(p, n, a, b), pDernier);
            }
            // Pairs: a start is let through when both of its bytes are as asked.
            if (debut + n + 5 > octets.size())
                continue;
            const OctetAncre u{5, 7, 9};
            const OctetAncre v{2, 3, 3};
            const std::uint8_t* p = octets.data() + debut;
            std::vector<const std::uint8_t*> t;
            for (const std::uint8_t* q = p; q < p + n; ++q) {
                if ((q[5] == 7 || q[5] == 9) && q[2] == 3)
                    t.push_back(q);
            }
            std::vector<const std::uint8_t*> tAvant;
            std::vector<const std::uint8_t*> tArriere;
            ParcourtPaires(p, std::int64_t(n), u, v, [&](std::int64_t s) {
                tAvant.push_back(p + s);
                return false;
            });
            ParcourtPairesArriere(p, std::int64_t(n), u, v, [&](std::int64_t s) {
                tArriere.insert(tArriere.begin(), p + s);
                return false;
            });
            QCOMPARE(tAvant, t);
            QCOMPARE(tArriere, t);
        }
    }
}

void TestChercheur::debordements_data()
{
    QTest::addColumn<QByteArray>("remplissage");
    QTest::addColumn<QString>("motif");
    QTest::newRow("zéros, 00 00 00 01") << QByteArray(1, '\0') << "00 00 00 00 00 00 00 01";
    QTest::newRow("ABAB, AB…AC") << QByteArray(1, '\xAB') << "AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AC";
    QTest::newRow("ABAB, ?? au milieu") << QByteArray("\xAB\xCD", 2) << "AB CD ?? CD AB CD AB CE";
}

// Documents of a few blocks where every anchor floods: a match across the first block's
// end and one that ends at the last byte are found, both ways, and counted.
void TestChercheur::debordements()
{
    QFETCH(QByteArray, remplissage);
    QFETCH(QString, motif);
    const Motif m = LitMotifHexa(motif).motif;
    Octets octets(std::size_t(3 * Chercheur::nBloc + 5));
    for (std::size_t i = 0; i < octets.size(); ++i)
        octets[i] = std::uint8_t(remplissage[qsizetype(i % std::size_t(remplissage.size()))]);
    const auto Pose = [&](std::size_t nOffset) {
        for (std::size_t i = 0; i < m.size(); ++i)
            octets[nOffset + i] = m[i].bJoker ? 0x5A : m[i].b;
    };
    const std::int64_t nAuBord = Chercheur::nBloc - 2 - (Chercheur::nBloc % 2);
    const std::int64_t nAuBout = std::int64_t(octets.size() - m.size());
    Pose(std::size_t(nAuBord));
    Pose(std::size_t(nAuBout));
    Chercheur chercheur(m, octets);
    for (const Ancres& ancres : ToutesAncres(m)) {
        if (ancres.k2 && *ancres.k2 != ancres.k + 1)
            continue;
        chercheur.FixeAncres(ancres);
        const auto n = std::int64_t(octets.size());
        QCOMPARE(Offset(chercheur.Suivant(0, n, {})), nAuBord);
        QCOMPARE(Offset(chercheur.Suivant(nAuBord + 1, n, {})), nAuBout);
        QCOMPARE(Offset(chercheur.Precedent(0, n, {})), nAuBout);
        QCOMPARE(Offset(chercheur.Precedent(0, nAuBout, {})), nAuBord);
        QCOMPARE(Offset(chercheur.Precedent(0, nAuBord, {})), -1);
        QCOMPARE(chercheur.Compte({}), std::optional<std::int64_t>(2));
    }
}

void TestChercheur::reprise_data()
{
    QTest::addColumn<int>("courant");
    QTest::addColumn<bool>("suivant");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<bool>("reprise");
    // Matches at 2 and 6 in 10 bytes.
    QTest::newRow("suivant, devant") << 0 << true << qint64(2) << false;
    QTest::newRow("suivant, sur une occurrence") << 2 << true << qint64(6) << false;
    QTest::newRow("suivant, après la dernière") << 7 << true << qint64(2) << true;
    QTest::newRow("précédent, derrière") << 9 << false << qint64(6) << false;
    QTest::newRow("précédent, sur une occurrence") << 6 << false << qint64(2) << false;
    QTest::newRow("précédent, avant la première") << 1 << false << qint64(6) << true;
    QTest::newRow("sans cellule, suivant") << -1 << true << qint64(2) << false;
    QTest::newRow("sans cellule, précédent") << -1 << false << qint64(6) << false;
}

void TestChercheur::reprise()
{
    QFETCH(int, courant);
    QFETCH(bool, suivant);
    QFETCH(qint64, offset);
    QFETCH(bool, reprise);
    const Octets octets = Hexa("00 00 41 42 00 00 41 42 00 00");
    const Chercheur chercheur(LitMotifHexa(QStringLiteral("41 42")).motif, octets);
    const std::optional<std::int64_t> nCourant = courant < 0 ? std::nullopt : std::optional<std::int64_t>(courant);
    const Occurrence o = CherchePuisReprend(chercheur, 10, nCourant, suivant ? Sens::Suivant : Sens::Precedent, {});
    QCOMPARE(o.fin, Chercheur::Fin::Trouve);
    QCOMPARE(o.nOffset, offset);
    QCOMPARE(o.bReprise, reprise);
}

// The only match, under the current cell, is found again after going round.
void TestChercheur::messages()
{
    const Octets octets = Hexa("00 41 00");
    const Chercheur chercheur(LitMotifHexa(QStringLiteral("41")).motif, octets);
    const Occurrence avant = CherchePuisReprend(chercheur, 3, 1, Sens::Suivant, {});
    QCOMPARE(MessageOccurrence(avant, Sens::Suivant),
             QStringLiteral("Recherche reprise au début du fichier. Trouvé à l'offset 00000001."));
    const Occurrence arriere = CherchePuisReprend(chercheur, 3, 1, Sens::Precedent, {});
    QCOMPARE(MessageOccurrence(arriere, Sens::Precedent),
             QStringLiteral("Recherche reprise à la fin du fichier. Trouvé à l'offset 00000001."));
    QCOMPARE(MessageOccurrence(CherchePuisReprend(chercheur, 3, 2, Sens::Precedent, {}), Sens::Precedent),
             QStringLiteral("Trouvé à l'offset 00000001."));
    QCOMPARE(MessageOccurrence(Occurrence{}, Sens::Suivant), QStringLiteral("Aucune occurrence."));
    QCOMPARE(MessageCompte(0), QStringLiteral("Aucune occurrence."));
    QCOMPARE(MessageCompte(1), QStringLiteral("1 occurrence"));
    QCOMPARE(MessageCompte(3), QStringLiteral("3 occurrences"));
}

// A stop is seen before the next block; the progress adds up to the starts looked at.
void TestChercheur::arretEtAvancement()
{
    const Octets octets(std::size_t(4 * Chercheur::nBloc), 0);
    const Chercheur chercheur(LitMotifHexa(QStringLiteral("01")).motif, octets);
    std::atomic<bool> bArret{false};
    std::atomic<std::int64_t> nFaits{0};
    int nBlocs = 0;
    ControleBalayage controle{&bArret, &nFaits, [&] {
                                  if (++nBlocs == 2)
                                      bArret = true;
                              }};
    QCOMPARE(chercheur.Suivant(0, std::int64_t(octets.size()), controle).fin, Chercheur::Fin::Arrete);
    QCOMPARE(nBlocs, 2);
    QCOMPARE(nFaits.load(), Chercheur::nBloc);
    bArret = false;
    nFaits = 0;
    controle.ralenti = {};
    QCOMPARE(chercheur.Precedent(0, std::int64_t(octets.size()), controle).fin, Chercheur::Fin::Absent);
    QCOMPARE(nFaits.load(), std::int64_t(octets.size()));
    bArret = true;
    QCOMPARE(chercheur.Compte(controle), std::nullopt);
}

QTEST_APPLESS_MAIN(TestChercheur)
#include "test_chercheur.moc"
