#include "app/Form1.h"
#include "edit/Form2.h"
#include "inspect/Inspecteur.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "platform/MenuGrille.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The inspector through the real window: how it opens, and that it follows the current
// cell, the pages, the edits and another file; « Aller à cette valeur » in and out of the
// document.

namespace {

constexpr int u8 = 1, u16 = 3, u32 = 5;

QString Cellule(const Inspecteur* f, int ligne, int colonne = 0)
{
    return f->tbl->model()->index(ligne, colonne).data().toString();
}

// An entry of the grid's context menu by its name.
QAction* EntreeDuMenu(const Form1& form, const char* nom)
{
    for (QAction* a : form.mnuGrille->Menu()->actions())
        if (a->objectName() == QLatin1String(nom))
            return a;
    return nullptr;
}

} // namespace

class TestInspecteurFenetre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void ouvertureUneSeuleFenetre();
    void suitLaCelluleEtLesPages();
    void suitLesModifications();
    void suitLAnnulationEtLeCollage();
    void suitUnAutreFichier();
    void allerACetteValeur();

private:
    void Ouvre(const QString& sNom, const QByteArray& octets);
    Inspecteur* OuvreInspecteur();

    FenetreDeTest* fenetre = nullptr;
};

void TestInspecteurFenetre::init()
{
    fenetre = new FenetreDeTest;
    QVERIFY(fenetre->Prete());
}

void TestInspecteurFenetre::cleanup()
{
    delete fenetre;
}

void TestInspecteurFenetre::Ouvre(const QString& sNom, const QByteArray& octets)
{
    const QString sChemin = fenetre->dossier.filePath(sNom);
    QVERIFY(EcritFichier(sChemin, octets));
    OuvreParLeMenu(fenetre->form, fenetre->plateforme, sChemin);
}

Inspecteur* TestInspecteurFenetre::OuvreInspecteur()
{
    QTest::keyClick(fenetre->form.grd, Qt::Key_I, Qt::ControlModifier);
    return fenetre->form.findChild<Inspecteur*>();
}

void TestInspecteurFenetre::ouvertureUneSeuleFenetre()
{
    Form1& form = fenetre->form;
    // Nothing is made before the first opening.
    QVERIFY(!form.findChild<Inspecteur*>());
    // Its place in the menu is the command table's (test_menugrille_fenetre).
    QAction* entree = EntreeDuMenu(form, "mnuGrilleInspecteur");
    QVERIFY(entree);
    QCOMPARE(entree->text(), QStringLiteral("Inspecteur"));
    QCOMPARE(entree->objectName(), QStringLiteral("mnuGrilleInspecteur"));
    QCOMPARE(entree->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    // No file: every reading is a dash.
    Inspecteur* f = OuvreInspecteur();
    QVERIFY(f && f->isVisible());
    QCOMPARE(Cellule(f, u8), QStringLiteral("—"));
    QCOMPARE(f->lblOffset->Caption(), QString());
    QCOMPARE(f->parentWidget(), &form);
    // Closed, then asked again through the menu: the same window shows again.
    f->close();
    QVERIFY(!f->isVisible());
    entree->trigger();
    QVERIFY(f->isVisible());
    QTest::keyClick(form.grd, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(form.findChildren<Inspecteur*>().size(), 1);
    // Beside the main window, not over its grid, where the screen has room.
    if (form.screen()->availableGeometry().width() >= form.frameGeometry().width() + f->frameGeometry().width() + 8)
        QVERIFY(!f->frameGeometry().intersects(form.frameGeometry()));
}

void TestInspecteurFenetre::suitLaCelluleEtLesPages()
{
    Ouvre(QStringLiteral("croissant.bin"), OctetsCroissants(1000));
    Form1& form = fenetre->form;
    Inspecteur* f = OuvreInspecteur();
    QCOMPARE(f->lblOffset->Caption(), QStringLiteral("00000000"));
    QCOMPARE(Cellule(f, u32, 0), QString::number(0x03020100));
    QCOMPARE(Cellule(f, u32, 1), QString::number(0x00010203));
    // A click, then the arrow keys.
    CliqueCellule(form.grd, 3, 4);
    QCOMPARE(f->lblOffset->Caption(), QStringLiteral("00000023"));
    QCOMPARE(Cellule(f, u8), QStringLiteral("35"));
    QTest::keyClick(form.grd, Qt::Key_Right);
    QCOMPARE(Cellule(f, u16, 1), QString::number(0x2425));
    // Another page from the list.
    form.cbo->setListIndex(2);
    QCOMPARE(f->lblOffset->Caption(), QStringLiteral("00000200"));
    QCOMPARE(Cellule(f, u16, 0), QString::number(0x0100));
    // The last byte: the readings of more than one byte need bytes past the end.
    form.MontreOffset(999);
    QCOMPARE(f->lblOffset->Caption(), QStringLiteral("000003E7"));
    QCOMPARE(Cellule(f, u8), QString::number(999 % 256));
    QCOMPARE(Cellule(f, u16, 0), QStringLiteral("—"));
    // A cell that holds no byte: the row's offset.
    CliqueCellule(form.grd, 1, 0);
    QCOMPARE(Cellule(f, u8), QStringLiteral("—"));
    QCOMPARE(f->lblOffset->Caption(), QString());
}

void TestInspecteurFenetre::suitLesModifications()
{
    Ouvre(QStringLiteral("zeros.bin"), QByteArray(16, '\0'));
    Form1& form = fenetre->form;
    CliqueCellule(form.grd, 1, 2);
    Inspecteur* f = OuvreInspecteur();
    QCOMPARE(Cellule(f, u16, 0), QStringLiteral("0"));
    // The byte after the inspected one, changed: the inspector follows it.
    form.doc.ChangeOctets(2, std::vector<std::uint8_t>{0x12});
    QCOMPARE(Cellule(f, u16, 0), QString::number(0x1200));
    // The inspected byte through the new-value dialog.
    PiloteForm2 pilote;
    pilote.Arme([](Form2& d) { d.cboHex->setText(QStringLiteral("34")); });
    form.mnuModifier->trigger();
    QCOMPARE(pilote.nOuvertures, 1);
    QCOMPARE(Cellule(f, u16, 0), QString::number(0x1234));
    QCOMPARE(Cellule(f, u16, 1), QString::number(0x3412));
}

void TestInspecteurFenetre::suitLAnnulationEtLeCollage()
{
    Form1& form = fenetre->form;
    QAction* annuler = EntreeDuMenu(form, "mnuGrilleAnnuler");
    QAction* retablir = EntreeDuMenu(form, "mnuGrilleRetablir");
    QVERIFY(annuler && retablir);
    Ouvre(QStringLiteral("zeros.bin"), QByteArray(16, '\0'));
    Inspecteur* f = OuvreInspecteur();
    PiloteForm2 pilote;
    pilote.Arme([](Form2& d) { d.cboHex->setText(QStringLiteral("7F")); });
    form.mnuModifier->trigger();
    QCOMPARE(Cellule(f, u8), QStringLiteral("127"));
    annuler->trigger();
    QCOMPARE(Cellule(f, u8), QStringLiteral("0"));
    retablir->trigger();
    QCOMPARE(Cellule(f, u8), QStringLiteral("127"));
    // A paste over the inspected bytes.
    QAction* coller = EntreeDuMenu(form, "mnuGrilleColler");
    QVERIFY(coller);
    QGuiApplication::clipboard()->setText(QStringLiteral("AB CD"));
    coller->trigger();
    QCOMPARE(Cellule(f, u16, 0), QString::number(0xCDAB));
}

void TestInspecteurFenetre::suitUnAutreFichier()
{
    Ouvre(QStringLiteral("a.bin"), QByteArray("\x01\x02", 2));
    Inspecteur* f = OuvreInspecteur();
    QCOMPARE(Cellule(f, u16, 0), QString::number(0x0201));
    Ouvre(QStringLiteral("b.bin"), QByteArray("\x05", 1));
    QCOMPARE(Cellule(f, u8), QStringLiteral("5"));
    QCOMPARE(Cellule(f, u16, 0), QStringLiteral("—"));
    // An empty file: no byte at all.
    Ouvre(QStringLiteral("vide.bin"), QByteArray());
    QCOMPARE(Cellule(f, u8), QStringLiteral("—"));
    QCOMPARE(f->lblOffset->Caption(), QString());
}

void TestInspecteurFenetre::allerACetteValeur()
{
    // At offset 0: A0 02 00 00 (672 little-endian) then 88 13 (5000); 1000 bytes in all.
    QByteArray octets(1000, '\0');
    octets[0] = '\xA0';
    octets[1] = '\x02';
    octets[4] = '\x88';
    octets[5] = '\x13';
    Ouvre(QStringLiteral("entete.bin"), octets);
    Form1& form = fenetre->form;
    Inspecteur* f = OuvreInspecteur();
    f->tbl->setCurrentIndex(f->tbl->model()->index(u32, 0));
    QVERIFY(f->cmdAller->isEnabled());
    QTest::mouseClick(f->cmdAller, Qt::LeftButton);
    QCOMPARE(form.OffsetCellule(), std::optional<std::int32_t>(672));
    QCOMPARE(form.cbo->ListIndex(), 2);
    QCOMPARE(form.lblOffset->Caption(), QStringLiteral("000002A0"));
    QCOMPARE(f->lblOffset->Caption(), QStringLiteral("000002A0"));
    // 5000 is past the end: refused, the current cell stays.
    form.MontreOffset(4);
    f->tbl->setCurrentIndex(f->tbl->model()->index(u16, 0));
    QTest::mouseClick(f->cmdAller, Qt::LeftButton);
    QCOMPARE(fenetre->plateforme.messages.tErreurs, QStringList{QStringLiteral("Offset hors du fichier.")});
    QCOMPARE(form.OffsetCellule(), std::optional<std::int32_t>(4));
}

QTEST_MAIN(TestInspecteurFenetre)
#include "test_inspecteur_fenetre.moc"
