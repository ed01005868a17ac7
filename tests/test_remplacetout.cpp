#include "find/Chercheur.h"
#include "find/Motif.h"
#include "find/RemplaceTout.h"
#include "find/Remplacement.h"

#include <QTest>

#include <atomic>
#include <random>
#include <vector>

// « Tout remplacer »'s matches against a naive replace-all, on plain spans.

namespace {

using Octets = std::vector<std::uint8_t>;

bool Accepte(const Motif& motif, const Octets& octets, std::size_t s)
{
    for (std::size_t i = 0; i < motif.size(); ++i) {
        if (!motif[i].Accepte(octets[s + i]))
            return false;
    }
    return true;
}

// The plainest replace-all: every start from the left, a match skipping its own length.
std::vector<std::int32_t> NaifsSansChevauchement(const Motif& motif, const Octets& octets)
{
    std::vector<std::int32_t> t;
    for (std::size_t s = 0; s + motif.size() <= octets.size();) {
        if (Accepte(motif, octets, s)) {
            t.push_back(std::int32_t(s));
            s += motif.size();
        } else {
            ++s;
        }
    }
    return t;
}

// A pattern of random positions over a small alphabet (so that matches, overlapping
// ones among them, are many): bytes, wildcards, and letters of either case.
Motif MotifAleatoire(std::mt19937& hasard, std::size_t n)
{
    Motif motif(n);
    for (PositionMotif& p : motif) {
        const unsigned nQuoi = hasard() % 8;
        if (nQuoi == 0) {
            p.bJoker = true;
        } else {
            p.b = p.bAutre = std::uint8_t('a' + hasard() % 2);
            if (nQuoi == 1)
                p.bAutre = std::uint8_t(p.b - 'a' + 'A');
        }
    }
    return motif;
}

Remplacement RemplacementAleatoire(std::mt19937& hasard, std::size_t n)
{
    Remplacement r(n);
    for (PositionRemplacement& p : r) {
        p.bGarde = hasard() % 3 == 0;
        p.b = std::uint8_t(hasard());
    }
    return r;
}

Octets OctetsAleatoires(std::mt19937& hasard, std::size_t n)
{
    Octets octets(n);
    for (std::uint8_t& b : octets) {
        const unsigned x = hasard() % 5;
        b = x < 2 ? std::uint8_t('a' + x) : x < 4 ? std::uint8_t('A' + x - 2) : std::uint8_t(hasard());
    }
    return octets;
}

// The list against the naive scan and a naive replacement: its offsets, each match's old
// and new bytes, the document written and put back. The first difference, or nothing.
QString Compare(const Motif& motif, const Remplacement& remplacement, const Octets& octets)
{
    const std::optional<ListeRemplacements> liste = TrouveRemplacements(motif, remplacement, octets, {});
    if (!liste)
        return QStringLiteral("arrêté sans qu'on le demande");
    const std::vector<std::int32_t> tAttendus = NaifsSansChevauchement(motif, octets);
    if (liste->Nombre() != tAttendus.size())
        return QStringLiteral("%1 occurrences, %2 attendues").arg(liste->Nombre()).arg(tAttendus.size());
    Octets attendu = octets;
    Octets anciens(motif.size()), nouveaux(motif.size());
    for (std::size_t i = 0; i < tAttendus.size(); ++i) {
        const std::size_t o = std::size_t(tAttendus[i]);
        if (liste->Offset(i) != tAttendus[i])
            return QStringLiteral("occurrence %1 à %2, attendue à %3").arg(i).arg(liste->Offset(i)).arg(o);
        liste->Anciens(i, anciens);
        if (!std::equal(anciens.begin(), anciens.end(), octets.begin() + std::ptrdiff_t(o)))
            return QStringLiteral("anciens octets de l'occurrence à %1").arg(o);
        for (std::size_t k = 0; k < motif.size(); ++k) {
            if (!remplacement[k].bGarde)
                attendu[o + k] = remplacement[k].b;
        }
        liste->Nouveaux(i, nouveaux);
        if (!std::equal(nouveaux.begin(), nouveaux.end(), attendu.begin() + std::ptrdiff_t(o)))
            return QStringLiteral("nouveaux octets de l'occurrence à %1").arg(o);
    }
    Octets document = octets;
    liste->Ecrit(document);
    if (document != attendu)
        return QStringLiteral("document remplacé");
    liste->Retablit(document);
    if (document != octets)
        return QStringLiteral("document rétabli");
    return {};
}

// Whether no two matches of the pattern can overlap: then the replace-all and « Compter »
// count the same.
bool SansChevauchementPossible(const Motif& motif)
{
    for (std::size_t d = 1; d < motif.size(); ++d) {
        bool bPossible = true;
        for (std::size_t i = d; i < motif.size() && bPossible; ++i) {
            const PositionMotif& p = motif[i - d];
            const PositionMotif& q = motif[i];
            bPossible = p.bJoker || q.bJoker || p.Accepte(q.b) || p.Accepte(q.bAutre);
        }
        if (bPossible)
            return false;
    }
    return true;
}

} // namespace

class TestRemplaceTout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contreUneReferenceNaive();
    void aCheval();
    void compteCommeCompter();
    void arret();
};

void TestRemplaceTout::contreUneReferenceNaive()
{
    std::mt19937 hasard(30);
    for (int k = 0; k < 3000; ++k) {
        const std::size_t n = 1 + hasard() % (k % 10 == 0 ? 70 : 6);
        const Motif motif = MotifAleatoire(hasard, n);
        const Remplacement remplacement = RemplacementAleatoire(hasard, n);
        const Octets octets = OctetsAleatoires(hasard, hasard() % 600);
        const QString sEcart = Compare(motif, remplacement, octets);
        QVERIFY2(sEcart.isEmpty(), qPrintable(QStringLiteral("cas %1 : %2").arg(k).arg(sEcart)));
    }
}

void TestRemplaceTout::aCheval()
{
    // Matches across the scanner's blocks: a run of a byte over each block's end, where a
    // match that starts before the end hides one that starts after it.
    Octets octets(3 * Chercheur::nBloc + 100, 0x11);
    for (const std::int64_t nBord : {Chercheur::nBloc, 2 * Chercheur::nBloc}) {
        for (std::int64_t i = nBord - 7; i < nBord + 8; ++i)
            octets[std::size_t(i)] = 0;
    }
    for (const char* sMotif : {"00 00 00", "00 00", "00", "11 00 00", "?? 00 00 ?? 00"}) {
        const Motif motif = LitMotifHexa(QString::fromLatin1(sMotif)).motif;
        const Remplacement remplacement(motif.size(), PositionRemplacement{0xEE, false});
        QVERIFY2(Compare(motif, remplacement, octets).isEmpty(), sMotif);
    }
}

void TestRemplaceTout::compteCommeCompter()
{
    // Where matches cannot overlap, « Compter » and « Tout remplacer » say the same; where
    // they can, the replace-all takes none that overlaps the one before.
    std::mt19937 hasard(31);
    int nSansChevauchement = 0;
    for (int k = 0; k < 2000; ++k) {
        const Motif motif = MotifAleatoire(hasard, 1 + hasard() % 5);
        const Octets octets = OctetsAleatoires(hasard, 2000);
        const std::optional<ListeRemplacements> liste =
            TrouveRemplacements(motif, Remplacement(motif.size()), octets, {});
        QVERIFY(liste);
        const std::optional<std::int64_t> nCompte = Chercheur(motif, octets).Compte({});
        QVERIFY(nCompte);
        if (SansChevauchementPossible(motif)) {
            ++nSansChevauchement;
            QCOMPARE(std::int64_t(liste->Nombre()), *nCompte);
        } else {
            QVERIFY(std::int64_t(liste->Nombre()) <= *nCompte);
        }
    }
    QVERIFY(nSansChevauchement > 100);
}

void TestRemplaceTout::arret()
{
    // Stopped before its first block, after its second, or never: nothing, or the whole list;
    // the start positions reported add up to those of the document.
    const Octets octets(5 * Chercheur::nBloc + 3, 0x41);
    const Motif motif = LitMotifHexa(QStringLiteral("41 41")).motif;
    const Remplacement remplacement(2, PositionRemplacement{0x42, false});
    for (const int nArret : {0, 2, -1}) {
        std::atomic<bool> bArret{nArret == 0};
        std::atomic<std::int64_t> nFaits{0};
        int nBlocs = 0;
        const ControleBalayage controle{&bArret, &nFaits, [&] {
                                            if (nBlocs++ == nArret)
                                                bArret = true;
                                        }};
        const std::optional<ListeRemplacements> liste = TrouveRemplacements(motif, remplacement, octets, controle);
        QCOMPARE(liste.has_value(), nArret < 0);
        if (nArret < 0) {
            QCOMPARE(liste->Nombre(), octets.size() / 2);
            QCOMPARE(nFaits.load(), std::int64_t(octets.size()) - 1);
        } else {
            QCOMPARE(nFaits.load(), std::int64_t(nArret) * Chercheur::nBloc);
        }
    }
}

QTEST_APPLESS_MAIN(TestRemplaceTout)
#include "test_remplacetout.moc"
