#include "app/Form1.h"
#include "checksum/Algorithme.h"
#include "checksum/FenetreSommes.h"
#include "checksum/LibellesSommes.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/MenuGrille.h"
#include "platform/Nombres.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"
#include "tests/support/Sommes.h"
#include "view/Selection.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTest>

// The checksums' window through the real main window: the whole document, then the
// selection, following the edits, the undo and another file, while a run goes on too;
// « Annuler », and each result copied whole.

namespace {

QByteArray Hasard(int n, quint32 graine)
{
    QRandomGenerator g(graine);
    QByteArray t(n, '\0');
    for (char& c : t)
        c = static_cast<char>(g.generate());
    return t;
}

QAction* EntreeDuMenu(const Form1& form, const char* nom)
{
    for (QAction* a : form.mnuGrille->Menu()->actions())
        if (a->objectName() == QLatin1String(nom))
            return a;
    return nullptr;
}

constexpr int nGrand = 64 * 1024 * 1024;

} // namespace

class TestSommesFenetre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void nombreEnFrancais_data();
    void nombreEnFrancais();
    void ouverture_toutLeDocument();
    void suitLaSelection();
    void suitLesModificationsEtLAnnulation();
    void modificationEtOuverture_pendantUnCalcul();
    void annuler_puisRecalculer();
    void copie_sommeEntiere_data();
    void copie_sommeEntiere();

private:
    void Ouvre(const QString& sNom, const QByteArray& octets);
    FenetreSommes* OuvreSommes();
    // Waits for the run to end; false when it did not within ten seconds.
    static bool Fini(const FenetreSommes* f);

    FenetreDeTest* fenetre = nullptr;
};

void TestSommesFenetre::init()
{
    fenetre = new FenetreDeTest;
    QVERIFY(fenetre->Prete());
}

void TestSommesFenetre::cleanup()
{
    delete fenetre;
}

void TestSommesFenetre::Ouvre(const QString& sNom, const QByteArray& octets)
{
    const QString sChemin = fenetre->dossier.filePath(sNom);
    QVERIFY(EcritFichier(sChemin, octets));
    OuvreParLeMenu(fenetre->form, fenetre->plateforme, sChemin);
}

FenetreSommes* TestSommesFenetre::OuvreSommes()
{
    QTest::keyClick(fenetre->form.grd, Qt::Key_H, Qt::ControlModifier);
    return fenetre->form.findChild<FenetreSommes*>();
}

bool TestSommesFenetre::Fini(const FenetreSommes* f)
{
    return QTest::qWaitFor([f] { return !f->Calcule(); }, 10000);
}

void TestSommesFenetre::nombreEnFrancais_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("sAttendu");
    QTest::newRow("0") << qint64(0) << QStringLiteral("0");
    QTest::newRow("999") << qint64(999) << QStringLiteral("999");
    QTest::newRow("1000") << qint64(1000) << QStringLiteral("1\u202F000");
    QTest::newRow("1048576") << qint64(1048576) << QStringLiteral("1\u202F048\u202F576");
    QTest::newRow("le plus grand document") << qint64(2147483647) << QStringLiteral("2\u202F147\u202F483\u202F647");
    QTest::newRow("négatif") << qint64(-123456) << QStringLiteral("-123\u202F456");
}

void TestSommesFenetre::nombreEnFrancais()
{
    QFETCH(qint64, n);
    QFETCH(QString, sAttendu);
    QCOMPARE(GroupeChiffres(n), sAttendu);
}

void TestSommesFenetre::ouverture_toutLeDocument()
{
    Form1& form = fenetre->form;
    QVERIFY(!form.findChild<FenetreSommes*>());
    QAction* entree = EntreeDuMenu(form, "mnuGrilleSommes");
    QVERIFY(entree);
    QCOMPARE(entree->text(), QStringLiteral("Sommes de contrôle"));
    QCOMPARE(entree->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    // No file: no result, nothing to copy or compute.
    FenetreSommes* f = OuvreSommes();
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->parentWidget(), &form);
    QCOMPARE(f->windowTitle(), QStringLiteral("Sommes de contrôle"));
    QCOMPARE(f->lblPlage->Caption(), QStringLiteral("aucun fichier ouvert"));
    QCOMPARE(SommesMontrees(f), QStringList(8, QString()));
    QVERIFY(!f->cmdCopier->isEnabled() && !f->cmdRecalculer->isEnabled() && !f->cmdAnnuler->isEnabled());
    // A file opened with the window open: the whole document, named by its range.
    const QByteArray t = Hasard(1000, 1);
    Ouvre(QStringLiteral("hasard.bin"), t);
    QVERIFY(Fini(f));
    QCOMPARE(SommesMontrees(f), SommesDe(t));
    QCOMPARE(f->lblPlage->Caption(), QStringLiteral("Document entier, octets 00000000 à 000003E7 (1\u202F000 octets)"));
    QCOMPARE(f->lblEtat->Caption(), QStringLiteral("Sommes calculées."));
    QCOMPARE(f->lblPlage->accessibleName(), QStringLiteral("Plage : ") + f->lblPlage->Caption());
    QCOMPARE(f->tbl->model()->headerData(7, Qt::Vertical).toString(), QStringLiteral("BLAKE2b-512"));
    // The widest results show on two lines, whole for screen readers.
    const QModelIndex sha512 = f->tbl->model()->index(static_cast<int>(Algorithme::Sha512), 0);
    QCOMPARE(sha512.data().toString().remove(u'\n'), SommesDe(t)[5]);
    QCOMPARE(sha512.data(Qt::AccessibleTextRole).toString(), QStringLiteral("SHA-512 : ") + SommesDe(t)[5]);
    // Closed, it computes nothing, whatever changes; opened again, the same window
    // computes afresh.
    f->close();
    ModifieOctet(form, 5, 0xEE);
    CliqueCellule(form.grd, 2, 3);
    QVERIFY(!f->Calcule());
    QTest::qWait(2 * f->nPause);
    QVERIFY(!f->Calcule());
    entree->trigger();
    QCOMPARE(form.findChildren<FenetreSommes*>().size(), 1);
    QVERIFY(Fini(f));
    QByteArray t2 = t;
    t2[5] = '\xEE';
    QCOMPARE(SommesMontrees(f), SommesDe(t2));
}

void TestSommesFenetre::suitLaSelection()
{
    const QByteArray t = Hasard(5000, 2);
    Ouvre(QStringLiteral("hasard.bin"), t);
    Form1& form = fenetre->form;
    FenetreSommes* f = OuvreSommes();
    QVERIFY(Fini(f));
    // From the byte at row 2, column 1 to the one at row 4, column 16: 0x10 to 0x3F.
    CliqueCellule(form.grd, 2, 1);
    QTest::keyClick(form.grd, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(form.grd, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(form.grd, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(form.PlageSelection(), (Plage{0x10, 0x30}));
    QVERIFY(f->Calcule());
    QVERIFY(Fini(f));
    QCOMPARE(SommesMontrees(f), SommesDe(t.mid(0x10, 0x30)));
    QCOMPARE(f->lblPlage->Caption(), QStringLiteral("Sélection, octets 00000010 à 0000003F (48 octets)"));
    // A click on its last byte, the current cell, ends the selection without a move:
    // the whole document again.
    CliqueCellule(form.grd, 4, 16);
    QCOMPARE(form.PlageSelection(), (Plage{0x3F, 1}));
    QVERIFY(Fini(f));
    QCOMPARE(SommesMontrees(f), SommesDe(t));
    // A selection across pages, then all of it.
    form.selection->Selectionne(Plage{200, 4000});
    QVERIFY(Fini(f));
    QCOMPARE(SommesMontrees(f), SommesDe(t.mid(200, 4000)));
    QCOMPARE(f->lblPlage->Caption(), QStringLiteral("Sélection, octets 000000C8 à 00001067 (4\u202F000 octets)"));
    // A window key acts in the active window.
    QApplication::setActiveWindow(&form);
    QTest::keyClick(form.grd, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(form.PlageSelection(), (Plage{0, 5000}));
    QVERIFY(Fini(f));
    QCOMPARE(SommesMontrees(f), SommesDe(t));
    QCOMPARE(f->lblPlage->Caption(), QStringLiteral("Sélection, octets 00000000 à 00001387 (5\u202F000 octets)"));
}

void TestSommesFenetre::suitLesModificationsEtLAnnulation()
{
    QByteArray t = Hasard(700, 3);
    Ouvre(QStringLiteral("hasard.bin"), t);
    Form1& form = fenetre->form;
    FenetreSommes* f = OuvreSommes();
    QVERIFY(Fini(f));
    const QStringList tAvant = SommesMontrees(f);
    // Two bytes typed into the grid, the window open: its old results go at once.
    CliqueCellule(form.grd, 1, 1);
    QTest::keyClicks(form.grd, QStringLiteral("ABCD"));
    QCOMPARE(CellulesMontrees(f), QStringList(8, QStringLiteral("calcul en cours")));
    QVERIFY(Fini(f));
    t[0] = '\xAB';
    t[1] = '\xCD';
    QCOMPARE(SommesMontrees(f), SommesDe(t));
    // Undone, the first results again; then another file of the same size.
    form.Annule();
    QVERIFY(Fini(f));
    QCOMPARE(SommesMontrees(f), tAvant);
    const QByteArray t2 = Hasard(700, 4);
    Ouvre(QStringLiteral("autre.bin"), t2);
    QVERIFY(Fini(f));
    QCOMPARE(SommesMontrees(f), SommesDe(t2));
    // An empty file: the checksums of no byte.
    Ouvre(QStringLiteral("vide.bin"), QByteArray());
    QVERIFY(Fini(f));
    QCOMPARE(SommesMontrees(f), SommesDe(QByteArray()));
    QCOMPARE(f->lblPlage->Caption(), QStringLiteral("Document entier, vide (0 octet)"));
}

// A run over a large document stopped by an edit and by an open: it ends before the
// bytes change or go (which ASan would catch), and the next run is of the new bytes.
void TestSommesFenetre::modificationEtOuverture_pendantUnCalcul()
{
    QByteArray t(nGrand, '\0');
    Ouvre(QStringLiteral("grand.bin"), t);
    Form1& form = fenetre->form;
    FenetreSommes* f = OuvreSommes();
    QVERIFY(f->Calcule());
    const QByteArray petit = Hasard(300, 5);
    Ouvre(QStringLiteral("petit.bin"), petit);
    QVERIFY(Fini(f));
    QCOMPARE(SommesMontrees(f), SommesDe(petit));
    Ouvre(QStringLiteral("grand.bin"), t);
    QVERIFY(f->Calcule());
    ModifieOctet(form, nGrand - 1, 0x5A);
    QVERIFY(f->Calcule());
    QVERIFY(Fini(f));
    t[nGrand - 1] = '\x5A';
    QCOMPARE(SommesMontrees(f), SommesDe(t));
}

void TestSommesFenetre::annuler_puisRecalculer()
{
    const QByteArray t(nGrand, '\x11');
    Ouvre(QStringLiteral("grand.bin"), t);
    FenetreSommes* f = OuvreSommes();
    QVERIFY(f->Calcule());
    QVERIFY(f->cmdAnnuler->isEnabled());
    QVERIFY(!f->cmdRecalculer->isEnabled());
    f->cmdAnnuler->click();
    // Stopped by the time the click returns, and said so.
    QVERIFY(!f->Calcule());
    QCOMPARE(CellulesMontrees(f), QStringList(8, QStringLiteral("annulé")));
    QCOMPARE(f->lblEtat->Caption(), QStringLiteral("Calcul annulé."));
    QVERIFY(!f->cmdAnnuler->isEnabled() && !f->cmdCopier->isEnabled());
    // A move within the same range leaves it cancelled; « Recalculer » starts again.
    QTest::keyClick(fenetre->form.grd, Qt::Key_Right);
    QTest::qWait(2 * f->nPause);
    QCOMPARE(f->lblEtat->Caption(), QStringLiteral("Calcul annulé."));
    f->cmdRecalculer->click();
    QVERIFY(Fini(f));
    QCOMPARE(SommesMontrees(f), SommesDe(t));
    QCOMPARE(f->barre->value(), FenetreSommes::nPasAvance);
}

void TestSommesFenetre::copie_sommeEntiere_data()
{
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("sManiere");
    QTest::newRow("CRC-32, « Copier »") << static_cast<int>(Algorithme::Crc32) << QStringLiteral("bouton");
    QTest::newRow("SHA-512, « Copier »") << static_cast<int>(Algorithme::Sha512) << QStringLiteral("bouton");
    QTest::newRow("MD5, menu de la ligne") << static_cast<int>(Algorithme::Md5) << QStringLiteral("menu");
    QTest::newRow("BLAKE2b-512, Ctrl+C") << static_cast<int>(Algorithme::Blake2b512) << QStringLiteral("Ctrl+C");
}

void TestSommesFenetre::copie_sommeEntiere()
{
    QFETCH(int, ligne);
    QFETCH(QString, sManiere);
    const QByteArray t = Hasard(3000, 6);
    Ouvre(QStringLiteral("hasard.bin"), t);
    FenetreSommes* f = OuvreSommes();
    QVERIFY(Fini(f));
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    f->tbl->setCurrentIndex(f->tbl->model()->index(ligne, 0));
    if (sManiere == QLatin1String("bouton")) {
        QTest::mouseClick(f->cmdCopier, Qt::LeftButton);
    } else if (sManiere == QLatin1String("menu")) {
        const QRect r = f->tbl->visualRect(f->tbl->model()->index(ligne, 0));
        Q_EMIT f->tbl->customContextMenuRequested(r.center());
        QVERIFY(f->mnuLigne->isVisible());
        QAction* copier = f->mnuLigne->actions().value(0);
        QCOMPARE(copier->text(), QStringLiteral("Copier la somme"));
        copier->trigger();
        f->mnuLigne->close();
    } else {
        f->tbl->setFocus();
        QTest::keyClick(f->tbl, Qt::Key_C, Qt::ControlModifier);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), SommesDe(t)[ligne]);
}

QTEST_MAIN(TestSommesFenetre)
#include "test_sommes_fenetre.moc"
