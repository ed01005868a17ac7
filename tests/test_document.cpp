#include "document/Document.h"
#include "document/EnsembleOffsets.h"
#include "files/DocumentFichier.h"
#include "app/Form1.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

using Marque = Document::Marque;
using Offsets = std::vector<std::int32_t>;
// The OctetsChanges signals, one (debut, n) pair each.
using Signaux = QList<QPair<int, int>>;

Q_DECLARE_METATYPE(Marque)

// The document alone, then the main window following it.
class TestDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changeOctets_data();
    void changeOctets();
    void marques();
    void vaChanger_avantLesOctets();
    void charge();
    void marqueEnregistre();
    void historique_marquesExactes();
    void vue_suitLesOctetsChanges();
    void montreOffset_2Gio_data();
    void montreOffset_2Gio();
};

namespace {

// A document of n bytes counting up, the offsets in tMarques marked.
void Prepare(Document& doc, int n, const Offsets& tMarques)
{
    const QByteArray octets = OctetsCroissants(n);
    TableauOctets t = TableauOctets::Alloue(n);
    std::copy(octets.cbegin(), octets.cend(), t.Donnees());
    doc.Charge(std::move(t), QStringLiteral("d.bin"));
    for (const std::int32_t o : tMarques) {
        const std::uint8_t b = doc.tOctets[o];
        doc.ChangeOctets(o, {&b, 1});
    }
}

Offsets Tries(const EnsembleOffsets& dic)
{
    Offsets t(dic.begin(), dic.end());
    std::sort(t.begin(), t.end());
    return t;
}

Signaux Lus(const QSignalSpy& espion)
{
    Signaux t;
    for (const QList<QVariant>& s : espion)
        t << qMakePair(s.at(0).toInt(), s.at(1).toInt());
    return t;
}

} // namespace

void TestDocument::changeOctets_data()
{
    // A 32-byte document counting up (byte i is i), some offsets marked beforehand; one
    // call with a uniform mark, or one mark per byte when tMarquesParOctet is given.
    QTest::addColumn<Offsets>("tAvant");
    QTest::addColumn<int>("debut");
    QTest::addColumn<QByteArray>("nouveaux");
    QTest::addColumn<Marque>("marque");
    QTest::addColumn<QList<Marque>>("tMarquesParOctet");
    QTest::addColumn<Offsets>("tApres");
    QTest::addColumn<Signaux>("tSignaux");
    const auto M = Marque::Modifie;
    const auto I = Marque::Intact;
    QTest::newRow("un octet") << Offsets{} << 5 << QByteArray("\xAA", 1) << M << QList<Marque>{} << Offsets{5}
                              << Signaux{{5, 1}};
    QTest::newRow("une plage") << Offsets{} << 8 << QByteArray("\xA0\xA1\xA2\xA3", 4) << M << QList<Marque>{}
                               << Offsets{8, 9, 10, 11} << Signaux{{8, 4}};
    QTest::newRow("premier et dernier octets") << Offsets{} << 0 << QByteArray(32, '\xFF') << M << QList<Marque>{}
                                               << [] { Offsets t(32); for (int i = 0; i < 32; ++i) t[i] = i; return t; }()
                                               << Signaux{{0, 32}};
    // Same values, already marked: nothing to tell.
    QTest::newRow("rien ne change") << Offsets{3, 4} << 3 << QByteArray("\x03\x04", 2) << M << QList<Marque>{}
                                    << Offsets{3, 4} << Signaux{};
    QTest::newRow("plage vide") << Offsets{1} << 7 << QByteArray() << M << QList<Marque>{} << Offsets{1} << Signaux{};
    // The signal covers what changed, not the whole range.
    QTest::newRow("bornes resserrees") << Offsets{10} << 10 << QByteArray("\x0A\x0B\x7F\x0D", 4) << M
                                       << QList<Marque>{} << Offsets{10, 11, 12, 13} << Signaux{{11, 3}};
    QTest::newRow("meme valeur marquee") << Offsets{} << 6 << QByteArray("\x06", 1) << M << QList<Marque>{}
                                         << Offsets{6} << Signaux{{6, 1}};
    // An undo: the old values back, unmarked.
    QTest::newRow("annulation") << Offsets{20, 21, 30} << 20 << QByteArray("\x14\x15", 2) << I << QList<Marque>{}
                                << Offsets{30} << Signaux{{20, 2}};
    QTest::newRow("marques par octet") << Offsets{2, 3} << 1 << QByteArray("\x01\x02\x33\x04", 4) << M
                                       << QList<Marque>{M, I, M, I} << Offsets{1, 3} << Signaux{{1, 3}};
    QTest::newRow("marques par octet, rien ne change") << Offsets{2} << 1 << QByteArray("\x01\x02", 2) << M
                                                       << QList<Marque>{I, M} << Offsets{2} << Signaux{};
}

void TestDocument::changeOctets()
{
    QFETCH(Offsets, tAvant);
    QFETCH(int, debut);
    QFETCH(QByteArray, nouveaux);
    QFETCH(Marque, marque);
    QFETCH(QList<Marque>, tMarquesParOctet);
    QFETCH(Offsets, tApres);
    QFETCH(Signaux, tSignaux);
    Document doc;
    Prepare(doc, 32, tAvant);
    QByteArray attendus = Octets(doc.tOctets);
    attendus.replace(debut, nouveaux.size(), nouveaux);
    QSignalSpy espion(&doc, &Document::OctetsChanges);
    QSignalSpy remplace(&doc, &Document::Recharge);
    QSignalSpy enregistre(&doc, &Document::Enregistre);
    const std::span<const std::uint8_t> s(reinterpret_cast<const std::uint8_t*>(nouveaux.constData()), nouveaux.size());
    if (tMarquesParOctet.isEmpty()) {
        doc.ChangeOctets(debut, s, marque);
    } else {
        const std::vector<Marque> tMarques(tMarquesParOctet.cbegin(), tMarquesParOctet.cend());
        doc.ChangeOctets(debut, s, tMarques);
    }
    QCOMPARE(Octets(doc.tOctets), attendus);
    QCOMPARE(Tries(doc.dicModifs), tApres);
    QCOMPARE(doc.bModifie(), !tApres.empty());
    QCOMPARE(Lus(espion), tSignaux);
    QCOMPARE(remplace.count() + enregistre.count(), 0);
}

void TestDocument::marques()
{
    Document doc;
    Prepare(doc, 16, {0, 3, 15});
    const auto M = Marque::Modifie;
    const auto I = Marque::Intact;
    QCOMPARE(doc.Marques(0, 16), (std::vector<Marque>{M, I, I, M, I, I, I, I, I, I, I, I, I, I, I, M}));
    QCOMPARE(doc.Marques(2, 2), (std::vector<Marque>{I, M}));
    QVERIFY(doc.Marques(5, 0).empty());
    // What was read gives the marks back exactly: the history's round trip.
    const std::vector<Marque> tLues = doc.Marques(0, 16);
    const QByteArray avant = Octets(doc.tOctets);
    const QByteArray a(16, '\x55');
    doc.ChangeOctets(0, {reinterpret_cast<const std::uint8_t*>(a.constData()), 16});
    QCOMPARE(doc.dicModifs.size(), std::size_t(16));
    doc.ChangeOctets(0, {reinterpret_cast<const std::uint8_t*>(avant.constData()), 16}, tLues);
    QCOMPARE(Tries(doc.dicModifs), (Offsets{0, 3, 15}));
    QCOMPARE(Octets(doc.tOctets), avant);
}

// Work running outside the window's thread reads the bytes until it is told, so the
// warning comes while they are still the old ones, once per change.
void TestDocument::vaChanger_avantLesOctets()
{
    Document doc;
    Prepare(doc, 16, {});
    std::vector<int> tVus;
    QObject::connect(&doc, &Document::VaChanger, &doc,
                     [&] { tVus.push_back(doc.Taille() > 4 ? doc.tOctets[4] : -1); });
    const std::uint8_t b = 0xAB;
    doc.ChangeOctets(4, {&b, 1});
    const Plage tPlages[] = {{2, 1}, {4, 1}};
    const std::uint8_t tNouveaux[] = {0x11, 0x22};
    const Marque tMarques[] = {Marque::Modifie, Marque::Modifie};
    doc.ChangePlages(tPlages, tNouveaux, tMarques);
    doc.Charge(TableauOctets::Alloue(2), QStringLiteral("court"));
    QCOMPARE(tVus, (std::vector<int>{4, 0xAB, 0x22}));
}

void TestDocument::charge()
{
    DocumentFichier doc;
    QVERIFY(!doc.EstOuvert());
    QCOMPARE(doc.Taille(), 0);
    QVERIFY(!doc.bModifie());
    Prepare(doc, 300, {7, 299});
    doc.sFichierEnreg = QStringLiteral("/ailleurs/copie.bin");
    QSignalSpy remplace(&doc, &Document::Recharge);
    QSignalSpy octets(&doc, &Document::OctetsChanges);
    const FichierConnu connu{QStringLiteral("/ici/lu.tar.gz"), IdentiteFichier(), std::nullopt, false};
    doc.Charge(TableauOctets::Alloue(0), QStringLiteral("lu.tar.gz"), connu);
    QCOMPARE(remplace.count(), 1);
    QCOMPARE(octets.count(), 0);
    QVERIFY(doc.EstOuvert());
    QCOMPARE(doc.Taille(), 0);
    QVERIFY(doc.dicModifs.empty());
    QVERIFY(!doc.bModifie());
    QCOMPARE(doc.sTitre, QStringLiteral("lu.tar.gz"));
    QCOMPARE(doc.sExtension, QStringLiteral("*.gz"));
    QVERIFY(doc.sFichierEnreg.isEmpty());
    QVERIFY(doc.fichierConnu && doc.fichierConnu->sChemin == connu.sChemin && !doc.fichierConnu->bEnregistre);
    doc.Charge(TableauOctets::Alloue(1), QStringLiteral("sans"), std::nullopt);
    QCOMPARE(remplace.count(), 2);
    QCOMPARE(doc.sExtension, QStringLiteral("*.*"));
    QVERIFY(!doc.fichierConnu);
}

void TestDocument::marqueEnregistre()
{
    DocumentFichier doc;
    Prepare(doc, 64, {1, 2, 40});
    doc.sFichierEnreg = QStringLiteral("/ici/d.bin");
    const QByteArray octets = Octets(doc.tOctets);
    QSignalSpy enregistre(&doc, &Document::Enregistre);
    QSignalSpy autres(&doc, &Document::OctetsChanges);
    doc.MarqueEnregistre(FichierConnu{doc.sFichierEnreg, IdentiteFichier(), std::nullopt, true});
    QCOMPARE(enregistre.count(), 1);
    QCOMPARE(autres.count(), 0);
    QVERIFY(doc.dicModifs.empty());
    QVERIFY(!doc.bModifie());
    QCOMPARE(Octets(doc.tOctets), octets);
    QCOMPARE(doc.sFichierEnreg, QStringLiteral("/ici/d.bin"));
    QVERIFY(doc.fichierConnu && doc.fichierConnu->bEnregistre);
    // Undone across the save, a byte shows changed again, then saved state once more.
    const std::uint8_t b = 0x99;
    doc.ChangeOctets(40, {&b, 1});
    const std::uint8_t bAncien = 40;
    doc.ChangeOctets(40, {&bAncien, 1}, Marque::Intact);
    QVERIFY(!doc.bModifie());
    QCOMPARE(Octets(doc.tOctets), octets);
}

namespace {

// An undo history as document/Document.h describes it, over a linear stack of edits.
struct HistoriqueSimple
{
    struct Pas
    {
        std::int32_t debut;
        QByteArray anciens;
        QByteArray nouveaux;
        std::vector<Marque> tGardees;
    };

    Document& doc;
    std::vector<Pas> tPas;
    std::size_t nEtat = 0;  // the edits done
    std::size_t nSauve = 0; // the saved state

    static std::span<const std::uint8_t> Vue(const QByteArray& a)
    {
        return {reinterpret_cast<const std::uint8_t*>(a.constData()), std::size_t(a.size())};
    }
    void Eloigne(Pas& p, const QByteArray& octets)
    {
        p.tGardees = doc.Marques(p.debut, static_cast<std::int32_t>(octets.size()));
        doc.ChangeOctets(p.debut, Vue(octets));
    }
    void Edite(std::int32_t debut, const QByteArray& nouveaux)
    {
        tPas.resize(nEtat);
        nSauve = std::min(nSauve, nEtat);
        tPas.push_back({debut, Octets(doc.tOctets).mid(debut, nouveaux.size()), nouveaux, {}});
        Eloigne(tPas.back(), nouveaux);
        ++nEtat;
    }
    void Annule()
    {
        Pas& p = tPas[--nEtat];
        if (nEtat < nSauve)
            Eloigne(p, p.anciens);
        else
            doc.ChangeOctets(p.debut, Vue(p.anciens), p.tGardees);
    }
    void Retablit()
    {
        Pas& p = tPas[nEtat++];
        if (nEtat > nSauve)
            Eloigne(p, p.nouveaux);
        else
            doc.ChangeOctets(p.debut, Vue(p.nouveaux), p.tGardees);
    }
    void Enregistre()
    {
        nSauve = nEtat;
        doc.MarqueEnregistre();
    }
};

} // namespace

// The marks that the history sets, held against the plain rule on many seeded random
// sessions: a byte is marked when an edit on the way between the current state and the
// saved one, in the tree of every state reached, changed it.
void TestDocument::historique_marquesExactes()
{
    constexpr int nTaille = 16;
    for (quint32 graine = 1; graine <= 300; ++graine) {
        QRandomGenerator hasard(graine);
        Document doc;
        Prepare(doc, nTaille, {});
        HistoriqueSimple h{doc, {}};
        // The tree: each state's parent and the range of the edit that made it.
        struct Noeud { int parent; int debut; int n; };
        std::vector<Noeud> tArbre{{-1, 0, 0}};
        std::vector<int> tChemin{0}; // the stack's states, from the open
        int nSauve = 0;
        for (int pas = 0; pas < 40; ++pas) {
            const int nChoix = hasard.bounded(10);
            const int courant = tChemin[h.nEtat];
            if (nChoix < 4) {
                const int debut = hasard.bounded(nTaille);
                const int n = 1 + hasard.bounded(std::min(4, nTaille - debut));
                QByteArray nouveaux(n, Qt::Uninitialized);
                for (char& c : nouveaux)
                    c = char(hasard.bounded(4));
                h.Edite(debut, nouveaux);
                tChemin.resize(h.nEtat);
                tArbre.push_back({courant, debut, n});
                tChemin.push_back(int(tArbre.size()) - 1);
            } else if (nChoix < 6 && h.nEtat > 0) {
                h.Annule();
            } else if (nChoix < 8 && h.nEtat < h.tPas.size()) {
                h.Retablit();
            } else if (nChoix == 8) {
                h.Enregistre();
                nSauve = courant;
            }
            // The plain rule: every range on the way up from either state to where they meet.
            std::vector<bool> tMarques(nTaille);
            std::vector<int> tAncetres;
            for (int a = nSauve; a >= 0; a = tArbre[a].parent)
                tAncetres.push_back(a);
            int x = tChemin[h.nEtat];
            const auto marque = [&](int noeud) {
                for (int i = 0; i < tArbre[noeud].n; ++i)
                    tMarques[tArbre[noeud].debut + i] = true;
            };
            for (; std::find(tAncetres.begin(), tAncetres.end(), x) == tAncetres.end(); x = tArbre[x].parent)
                marque(x);
            for (int a = nSauve; a != x; a = tArbre[a].parent)
                marque(a);
            Offsets tAttendues;
            for (int i = 0; i < nTaille; ++i)
                if (tMarques[i])
                    tAttendues.push_back(i);
            if (Tries(doc.dicModifs) != tAttendues)
                QFAIL(qPrintable(QStringLiteral("graine %1, pas %2").arg(graine).arg(pas)));
        }
    }
}

// The window renders the page in sight again when its bytes change, its current cell
// kept; a change elsewhere leaves it as it is.
void TestDocument::vue_suitLesOctetsChanges()
{
    FenetreDeTest f;
    QVERIFY(f.Prete());
    Form1& form = f.form;
    Prepare(form.doc, 600, {});
    form.cbo->setListIndex(1);
    CliqueCellule(form.grd, 2, 3);
    QCOMPARE(form.OffsetCellule(), std::optional<std::int32_t>(0x112));
    QSignalSpy cellule(&form, &Form1::CelluleChangee);
    // Across the end of page 0 and into page 1, through the current cell.
    const QByteArray a(0x20, '\xC3');
    form.doc.ChangeOctets(0xF8, {reinterpret_cast<const std::uint8_t*>(a.constData()), std::size_t(a.size())});
    QCOMPARE(form.grd->TexteCellule(1, 1), QStringLiteral("C3"));
    QCOMPARE(form.grd->CouleurCellule(1, 1), couleurs::OctetModifie);
    QCOMPARE(form.grd->TexteCellule(2, 3), QStringLiteral("C3"));
    QCOMPARE(form.grd->TexteCellule(2, 8), QStringLiteral("C3"));
    QCOMPARE(form.grd->TexteCellule(2, 9), QStringLiteral("18"));
    QCOMPARE(form.grd->CouleurCellule(2, 9), couleurs::Octet);
    QCOMPARE(form.grd->Row(), 2);
    QCOMPARE(form.grd->Col(), 3);
    QCOMPARE(form.lblOffset->Caption(), QStringLiteral("00000112"));
    QCOMPARE(form.lblAsc->Caption(), QStringLiteral("195"));
    QCOMPARE(form.lblAsc->ForeColor(), couleurs::OctetModifie);
    // The page rendered again passes through its first cell, and comes back: nothing to tell.
    QVERIFY(cellule.isEmpty());
    const std::uint8_t b = 0x01;
    form.doc.ChangeOctets(0x250, {&b, 1});
    QCOMPARE(form.grd->TexteCellule(1, 1), QStringLiteral("C3"));
    QCOMPARE(form.grd->Row(), 2);
    QCOMPARE(form.grd->Col(), 3);
    QVERIFY(cellule.isEmpty());
    // Saved: nothing shows as changed, and the page starts again from its first cell.
    form.doc.MarqueEnregistre(std::nullopt);
    QCOMPARE(form.grd->CouleurCellule(1, 1), couleurs::Octet);
    QCOMPARE(form.lblOffset->Caption(), QStringLiteral("00000100"));
}

void TestDocument::montreOffset_2Gio_data()
{
    QTest::addColumn<std::int32_t>("offset");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("sOffset");
    QTest::newRow("premier") << std::int32_t(0) << 0 << 1 << 1 << QStringLiteral("00000000");
    QTest::newRow("milieu") << std::int32_t(0x3FFFFFFF) << 0x3FFFFF << 16 << 16 << QStringLiteral("3FFFFFFF");
    QTest::newRow("dernier") << std::int32_t(0x7FFFFFFE) << 0x7FFFFF << 16 << 15 << QStringLiteral("7FFFFFFE");
}

// The largest document, made of pages the system gives only once written: showing any
// byte costs one page.
void TestDocument::montreOffset_2Gio()
{
    QFETCH(std::int32_t, offset);
    QFETCH(int, page);
    QFETCH(int, ligne);
    QFETCH(int, colonne);
    QFETCH(QString, sOffset);
    FenetreDeTest f;
    QVERIFY(f.Prete());
    Form1& form = f.form;
    try {
        form.doc.Charge(TableauOctets::Alloue(std::numeric_limits<std::int32_t>::max()), QStringLiteral("2Gio.bin"),
                        std::nullopt);
    } catch (const std::bad_alloc&) {
        QSKIP("Pas assez de mémoire adressable pour un document de 2 Gio.");
    }
    QCOMPARE(form.lblTaille->Caption(), QStringLiteral("2147483647 octets"));
    const std::uint8_t b = 0xA9;
    form.doc.ChangeOctets(offset, {&b, 1});
    QSignalSpy cellule(&form, &Form1::CelluleChangee);
    form.MontreOffset(offset);
    QCOMPARE(form.cbo->ListIndex(), page);
    QCOMPARE(form.grd->Row(), ligne);
    QCOMPARE(form.grd->Col(), colonne);
    QCOMPARE(form.OffsetCellule(), std::optional<std::int32_t>(offset));
    QCOMPARE(form.lblOffset->Caption(), sOffset);
    QCOMPARE(form.lblAsc->Caption(), QStringLiteral("169"));
    QCOMPARE(form.lblCar->Caption(), QStringLiteral("©"));
    QCOMPARE(form.lblAsc->ForeColor(), couleurs::OctetModifie);
    QCOMPARE(form.grd->CouleurCellule(ligne, colonne), couleurs::OctetModifie);
    // Byte 0 was the current cell already, from the open.
    QCOMPARE(cellule.count(), offset == 0 ? 0 : 1);
    if (offset != 0)
        QCOMPARE(cellule.constFirst().at(0).toInt(), offset);
    // The same byte again: nothing moves, nothing is told.
    cellule.clear();
    form.MontreOffset(offset);
    QCOMPARE(form.grd->Row(), ligne);
    QVERIFY(cellule.isEmpty());
}

QTEST_MAIN(TestDocument)
#include "test_document.moc"
