#include "app/Form1.h"
#include "document/Hote.h"
#include "overview/CouleursBlocs.h"
#include "overview/VueEnsemble.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "platform/MenuGrille.h"
#include "platform/TacheDeFond.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTest>

// « Vue d'ensemble » through the real window: the picture and the table against the
// blocks' engine over the same bytes, a click, the keys and the table moving the grid,
// the frame following the grid, an edit describing again only its blocks, another file,
// and « Annuler ».

namespace {

// Zeros, 0xFF, text, random bytes, then bytes of 16 values: a quarter of each, of n bytes.
QByteArray Melange(int n)
{
    QByteArray o(n, '\0');
    QRandomGenerator g(7);
    for (int i = 0; i < n; ++i) {
        switch (i / (n / 5)) {
        case 0: break;
        case 1: o[i] = '\xFF'; break;
        case 2: o[i] = "Lorem ipsum dolor sit amet,\n"[i % 28]; break;
        case 3: o[i] = char(g.bounded(256)); break;
        default: o[i] = char(g.bounded(16) * 3);
        }
    }
    return o;
}

// An entry of the grid's context menu by its name.
QAction* EntreeDuMenu(const Form1& form, const char* nom)
{
    for (QAction* a : form.mnuGrille->Menu()->actions())
        if (a->objectName() == QLatin1String(nom))
            return a;
    return nullptr;
}

std::span<const std::uint8_t> Span(const QByteArray& o)
{
    return {reinterpret_cast<const std::uint8_t*>(o.constData()), std::size_t(o.size())};
}

} // namespace

class TestEnsembleFenetre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void ouverture();
    void carteDuMoteur_data();
    void carteDuMoteur();
    void clicEtTouchesMenentLaGrille();
    void cadreSuitLaGrille();
    void modificationRefaitSesBlocsSeuls();
    void autreFichier();
    void annulationEtChangementPendantLeCalcul();

private:
    void Ouvre(const QByteArray& octets);
    VueEnsemble* OuvreVue();
    // Waits for the map in the window, then checks it against the engine over the bytes.
    void VerifieCarte(VueEnsemble* f);

    FenetreDeTest* fenetre = nullptr;
};

void TestEnsembleFenetre::init()
{
    fenetre = new FenetreDeTest;
    QVERIFY(fenetre->Prete());
}

void TestEnsembleFenetre::cleanup()
{
    delete fenetre;
}

void TestEnsembleFenetre::Ouvre(const QByteArray& octets)
{
    QVERIFY(fenetre->Ouvre(octets));
}

VueEnsemble* TestEnsembleFenetre::OuvreVue()
{
    QTest::keyClick(fenetre->form.grd, Qt::Key_M, Qt::ControlModifier);
    return fenetre->form.findChild<VueEnsemble*>();
}

void TestEnsembleFenetre::VerifieCarte(VueEnsemble* f)
{
    QTRY_VERIFY(!f->Calcule() && f->Carte());
    const Document& doc = fenetre->form.doc;
    const std::span<const std::uint8_t> octets(doc.tOctets.Donnees(), std::size_t(doc.Taille()));
    const ImageCarte image = ChoisitImage(std::int64_t(octets.size()), nPixelsImage);
    CarteBlocs attendue(image.geometrie);
    QVERIFY(attendue.Calcule(octets));
    QCOMPARE(f->Carte()->Blocs().size(), attendue.Blocs().size());
    QVERIFY(f->Carte()->Blocs() == attendue.Blocs());
    // Each block's square in its colour, its row with its offset and kind.
    const GeometrieBlocs& g = image.geometrie;
    QAbstractItemModel* modele = f->tblBlocs->model();
    QCOMPARE(modele->rowCount(), int(g.nBlocs));
    for (std::int64_t k = 0; k < g.nBlocs; k += 1 + g.nBlocs / 97) {
        const Bloc& b = attendue.Blocs()[std::size_t(k)];
        const QRect r = f->picCarte->RectDuBloc(k);
        QCOMPARE(r.width(), image.nCote);
        QCOMPARE(f->picCarte->Image().pixelColor(int(k % g.nLargeur), int(k / g.nLargeur)), CouleurDeBloc(b));
        QCOMPARE(f->picCarte->BlocA(r.center()), k);
        QCOMPARE(modele->index(int(k), 0).data().toString(), QString::asprintf("%08llX", (long long)g.Debut(k)));
        QCOMPARE(modele->index(int(k), 1).data().toString(), NomGenre(b.genre));
        QCOMPARE(modele->index(int(k), 2).data().toString(), TexteEntropie(b.fEntropie));
    }
}

void TestEnsembleFenetre::ouverture()
{
    Form1& form = fenetre->form;
    QVERIFY(!form.findChild<VueEnsemble*>());
    VueEnsemble* f = OuvreVue();
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("Vue d'ensemble"));
    QCOMPARE(f->parentWidget(), &form);
    // No file: a map of no block.
    QTRY_VERIFY(f->Carte());
    QCOMPARE(f->tblBlocs->model()->rowCount(), 0);
    QCOMPARE(f->lblEtat->Caption(), QStringLiteral("0 blocs de 256 octets"));
    QCOMPARE(f->tblBlocs->accessibleName(), QStringLiteral("Blocs du document"));
    QCOMPARE(f->focusWidget(), f->tblBlocs);
    f->close();
    QVERIFY(!f->isVisible());
    QAction* entree = EntreeDuMenu(form, "mnuGrilleVueEnsemble");
    QVERIFY(entree);
    QCOMPARE(entree->text(), QStringLiteral("Vue d'ensemble"));
    QCOMPARE(entree->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    entree->trigger();
    QVERIFY(f->isVisible());
    QTest::keyClick(form.grd, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(form.findChildren<VueEnsemble*>().size(), 1);
}

void TestEnsembleFenetre::carteDuMoteur_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("one byte") << QByteArray(1, 'x');
    QTest::newRow("a short last block") << Melange(5 * 1000 + 7);
    QTest::newRow("squares of 4 pixels") << Melange(1 << 20);
    QTest::newRow("a pixel a block, 80 rows") << Melange(5 << 20);
}

void TestEnsembleFenetre::carteDuMoteur()
{
    QFETCH(QByteArray, octets);
    Ouvre(octets);
    VerifieCarte(OuvreVue());
}

void TestEnsembleFenetre::clicEtTouchesMenentLaGrille()
{
    Ouvre(Melange(1 << 20));
    Form1& form = fenetre->form;
    VueEnsemble* f = OuvreVue();
    VerifieCarte(f);
    const GeometrieBlocs& g = f->Carte()->Geometrie();
    const auto verifie = [&](std::int64_t k) {
        QCOMPARE(form.OffsetCellule(), std::optional<std::int32_t>(std::int32_t(g.Debut(k))));
        QCOMPARE(form.cbo->ListIndex(), int(g.Debut(k) / 256));
        QCOMPARE(f->picCarte->BlocMarque(), k);
        QCOMPARE(f->tblBlocs->currentIndex().row(), int(k));
    };
    QTest::mouseClick(f->picCarte, Qt::LeftButton, {}, f->picCarte->RectDuBloc(1000).center());
    verifie(1000);
    struct Cas { Qt::Key touche; std::int64_t k; };
    for (const Cas c : {Cas{Qt::Key_Right, 1001}, Cas{Qt::Key_Down, 1001 + g.nLargeur}, Cas{Qt::Key_Left, 1000 + g.nLargeur},
                        Cas{Qt::Key_Up, 1000}, Cas{Qt::Key_PageDown, 1000 + 16 * g.nLargeur}, Cas{Qt::Key_PageUp, 1000},
                        Cas{Qt::Key_End, g.nBlocs - 1}, Cas{Qt::Key_Right, g.nBlocs - 1}, Cas{Qt::Key_Home, 0},
                        Cas{Qt::Key_PageUp, 0}}) {
        QTest::keyClick(f->picCarte, c.touche);
        verifie(c.k);
    }
    // A row of the table, as a screen reader's user moves.
    f->tblBlocs->setFocus();
    QTest::keyClick(f->tblBlocs, Qt::Key_Down);
    verifie(1);
    // Outside the squares, nothing moves.
    QTest::mouseClick(f->picCarte, Qt::LeftButton, {}, QPoint(0, 5));
    verifie(1);
}

void TestEnsembleFenetre::cadreSuitLaGrille()
{
    Ouvre(Melange(5 << 20));
    Form1& form = fenetre->form;
    VueEnsemble* f = OuvreVue();
    VerifieCarte(f);
    const GeometrieBlocs& g = f->Carte()->Geometrie();
    QCOMPARE(f->picCarte->BlocMarque(), 0);
    for (const std::int32_t offset : {0x3FF, 0x400, 0x12345, (5 << 20) - 1}) {
        form.MontreOffset(offset);
        QCOMPARE(f->picCarte->BlocMarque(), g.BlocDe(offset));
        QCOMPARE(f->tblBlocs->currentIndex().row(), int(g.BlocDe(offset)));
        QVERIFY(f->picCarte->accessibleDescription().startsWith(QString::asprintf("%08llX, ", (long long)g.Debut(g.BlocDe(offset)))));
    }
    // A page from the list, then the grid's keys.
    form.cbo->setListIndex(8);
    QCOMPARE(f->picCarte->BlocMarque(), g.BlocDe(8 * 256));
    QTest::keyClick(form.grd, Qt::Key_PageDown);
    QCOMPARE(f->picCarte->BlocMarque(), g.BlocDe(*form.OffsetCellule()));
}

void TestEnsembleFenetre::modificationRefaitSesBlocsSeuls()
{
    Ouvre(QByteArray(1 << 20, '\0'));
    Form1& form = fenetre->form;
    VueEnsemble* f = OuvreVue();
    VerifieCarte(f);
    auto* tache = f->findChild<TacheDeFond*>();
    QVERIFY(tache);
    qint64 nTotalMax = 0;
    connect(tache, &TacheDeFond::Avance, this, [&](qint64, qint64 nTotal) { nTotalMax = std::max(nTotalMax, nTotal); });
    // A text over two blocks, as one undo step: those two alone are read again.
    const QByteArray texte(512, 'a');
    const Plage plage{0x1F00, 512};
    form.hote->Ecrit({&plage, 1}, Span(texte));
    VerifieCarte(f);
    QCOMPARE(nTotalMax, 2 * 256);
    QCOMPARE(f->Carte()->Blocs()[0x1F].genre, GenreBloc::Texte);
    QCOMPARE(f->Carte()->Blocs()[0x20].genre, GenreBloc::Texte);
    // Undone from the menu: the blocks are zeros again.
    EntreeDuMenu(form, "mnuGrilleAnnuler")->trigger();
    VerifieCarte(f);
    QCOMPARE(f->Carte()->Blocs()[0x1F].genre, GenreBloc::Zeros);
    // Closed, it follows nothing; shown again, it is right.
    f->close();
    form.doc.ChangeOctets(0, Span(QByteArray(8, '\xFF')));
    QVERIFY(!f->Calcule());
    EntreeDuMenu(form, "mnuGrilleVueEnsemble")->trigger();
    VerifieCarte(f);
    QCOMPARE(f->Carte()->Blocs()[0].genre, GenreBloc::Autre);
}

void TestEnsembleFenetre::autreFichier()
{
    Ouvre(Melange(1 << 20));
    VueEnsemble* f = OuvreVue();
    VerifieCarte(f);
    Ouvre(QByteArray(3000, '\xFF'));
    VerifieCarte(f);
    QCOMPARE(f->tblBlocs->model()->rowCount(), 12);
    Ouvre(QByteArray());
    VerifieCarte(f);
}

void TestEnsembleFenetre::annulationEtChangementPendantLeCalcul()
{
    Ouvre(Melange(64 << 20));
    Form1& form = fenetre->form;
    // No event handled between the opening and the click: the work cannot have ended.
    VueEnsemble* f = OuvreVue();
    QVERIFY(f->Calcule() && f->cmdAnnuler->isEnabled());
    QTest::mouseClick(f->cmdAnnuler, Qt::LeftButton);
    QVERIFY(!f->Calcule());
    QVERIFY(!f->cmdAnnuler->isEnabled());
    QCOMPARE(f->lblEtat->Caption(), QStringLiteral("Calcul annulé."));
    QTest::qWait(50);
    QVERIFY(!f->Carte());
    // The next change computes the whole map again; an edit while it runs stops it and
    // starts it again, over the new bytes.
    form.doc.ChangeOctets(5, Span(QByteArray(4, 'z')));
    QVERIFY(f->Calcule());
    form.doc.ChangeOctets(1 << 20, Span(QByteArray(5000, '\0')));
    VerifieCarte(f);
    // An open while it runs.
    form.doc.ChangeOctets(9, Span(QByteArray(1, 'y')));
    Ouvre(Melange(1 << 20));
    VerifieCarte(f);
    // The main window closed while it runs: the work stops before the bytes go.
    Ouvre(Melange(64 << 20));
    f->close();
    f->show();
    QVERIFY(f->Calcule());
    delete fenetre;
    fenetre = nullptr;
}

QTEST_MAIN(TestEnsembleFenetre)
#include "test_ensemble_fenetre.moc"
