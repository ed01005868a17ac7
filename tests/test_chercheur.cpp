#include "find/Chercheur.h"
#include "find/Motif.h"
#include "find/OctetsRapides.h"
#include "find/Recherche.h"
#include "tests/support/ReferenceRecherche.h"

#include <QTest>

#include <random>
#include <vector>

namespace {

Octets Hexa(const char* s)
{
    Octets t;
    for (const PositionMotif& p : LitMotifHexa(QString::fromLatin1(s)).motif)
        t.push_back(p.b);
    return t;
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
