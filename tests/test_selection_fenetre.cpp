/*
 * Plays written gestures on the real window and checks that everything showing the selection
 * agrees: the form's range, the current cell, the page list, the offset label, the grid's selected
 * cells and the accessible table. The copy tests then trigger a menu entry or Ctrl+C and read the
 * clipboard or the recorded error messages. Each test row gets a new window from init and a
 * gesture player built on it, so no selection passes from one row to the next. The last two tests
 * work at the limits, just over 16 MiB for a copy and 2 GiB less one byte for a document.
 */
#include "app/Form1.h"
#include "view/Selection.h"
#include "document/ValeursHexa.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"
#include "tests/support/GestesEcrits.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <optional>

// Selecting bytes and copying them, through the real window and its gestures.
class TestSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row, not once for the table. The window must be ready before the
    // player is built on it.
    void init();
    void cleanup();
    void gestes_data();
    void gestes();
    void copie_formes_data();
    void copie_formes();
    void copie_auDelaDe16Mio_refusee();
    void toutSelectionner_sur2Gio();

private:
    FenetreDeTest* fenetre = nullptr;
    std::optional<GestesEcrits> joueur;
};

void TestSelection::init()
{
    fenetre = new FenetreDeTest;
    QVERIFY(fenetre->Prete());
    joueur.emplace(*fenetre);
}

void TestSelection::cleanup()
{
    // The reverse order of init: the player was built on the window and must not outlive it.
    joueur.reset();
    delete fenetre;
}

void TestSelection::gestes_data()
{
    // On 1000 bytes (pages 0 to 3, the last of 232): the gestures, then the selection
    // (first offset and count, -1 for none), the current cell's offset, the page shown
    // and how many cells the grid shows selected, the current one included.
    QTest::addColumn<QString>("sGestes");
    QTest::addColumn<int>("nDebut");
    QTest::addColumn<int>("nOctets");
    QTest::addColumn<int>("nCourant");
    QTest::addColumn<int>("nPage");
    QTest::addColumn<int>("nCellules");
    // A page is 16 rows of 16 bytes, and rows and columns count from 1: the offset is 256 × page +
    // 16 × (row − 1) + (column − 1). A lone click selects nothing, yet its cell still counts as
    // one selected cell of the grid.
    QTest::newRow("rien") << "clic 1 1" << -1 << 0 << 0x00 << 0 << 1;
    QTest::newRow("Maj+droite trois fois") << "clic 1 1;S-Right;S-Right;S-Right" << 0 << 4 << 3 << 0 << 4;
    // The anchor stays at 4 while the current cell goes 5, 4, 3: crossing the anchor turns the
    // range round, to 3 and 4.
    QTest::newRow("et retour a gauche") << "clic 1 5;S-Right;S-Left;S-Left" << 3 << 2 << 3 << 0 << 2;
    QTest::newRow("Maj+bas") << "clic 2 3;S-Down" << 0x12 << 17 << 0x22 << 0 << 17;
    // From F1 to 101 are 17 bytes, but page 1 shows only 100 and 101: nCellules counts the cells
    // of the shown page, nOctets the whole range.
    QTest::newRow("Maj+bas passe la page") << "clic 16 2;S-Down" << 0xF1 << 17 << 0x101 << 1 << 2;
    QTest::newRow("Maj+page suivante") << "clic 1 1;S-PgDn" << 0 << 257 << 0x100 << 1 << 1;
    // From 202 back to 102 are 257 bytes; page 1 shows those from 102 to 1FF, which makes 254
    // cells.
    QTest::newRow("Maj+page precedente") << "page 2;clic 1 3;S-PgUp" << 0x102 << 257 << 0x102 << 1 << 254;
    QTest::newRow("Maj+fin et debut") << "clic 3 5;S-End" << 0x24 << 12 << 0x2F << 0 << 12;
    QTest::newRow("Maj+debut") << "clic 3 5;S-Home" << 0x20 << 5 << 0x20 << 0 << 5;
    QTest::newRow("Maj+fin sur la derniere ligne courte") << "page 3;clic 15 2;S-End" << 0x3E1 << 7 << 0x3E7 << 3 << 7;
    // A row down from 3E1 would be 3F1, past the last byte 3E7: the move stops on 3E7. Upwards,
    // the next row stops on 0 in the same way.
    QTest::newRow("Maj+bas au bout du fichier") << "page 3;clic 15 2;S-Down" << 0x3E1 << 7 << 0x3E7 << 3 << 7;
    QTest::newRow("Maj+haut au debut du fichier") << "clic 1 3;S-Up" << 0 << 3 << 0 << 0 << 3;
    QTest::newRow("Maj+clic") << "clic 2 1;maj 3 4" << 0x10 << 20 << 0x23 << 0 << 20;
    QTest::newRow("Maj+clic en arriere") << "clic 3 4;maj 2 1" << 0x10 << 20 << 0x10 << 0 << 20;
    // A page chosen from the list makes its first byte current: the anchor of what follows.
    QTest::newRow("Maj+clic sur une autre page") << "clic 16 16;page 1;maj 1 2" << 0x100 << 2 << 0x101 << 1 << 2;
    // Choosing a page moves the current cell to that page's first byte but leaves the range alone:
    // back on page 0 the current cell is 0, not the 1 where the selection ended.
    QTest::newRow("page choisie, selection gardee") << "clic 1 1;S-Right;page 1;page 0" << 0 << 2 << 0 << 0 << 2;
    // Column 17 is the characters' column; the current cell stays at 1.
    QTest::newRow("Maj+clic sur les caracteres ignore") << "clic 1 1;S-Right;maj 2 17" << 0 << 2 << 1 << 0 << 2;
    QTest::newRow("glisser") << "glisse 1 2 2 2" << 1 << 17 << 0x11 << 0 << 17;
    QTest::newRow("fleche simple finit") << "clic 1 1;S-Right;S-Right;Right" << -1 << 0 << 3 << 0 << 1;
    QTest::newRow("clic simple finit") << "clic 1 1;S-Down;clic 4 4" << -1 << 0 << 0x33 << 0 << 1;
    QTest::newRow("tout selectionner") << "clic 2 2;ctrlA" << 0 << 1000 << 999 << 3 << 232;
    // Selecting all anchors at 0 and makes the last byte current, so Shift+Left drops byte 999 and
    // leaves 231 cells on page 3.
    QTest::newRow("tout puis Maj+gauche") << "ctrlA;S-Left" << 0 << 999 << 998 << 3 << 231;
}

void TestSelection::gestes()
{
    QFETCH(QString, sGestes);
    QFETCH(int, nDebut);
    QFETCH(int, nOctets);
    QFETCH(int, nCourant);
    QFETCH(int, nPage);
    QFETCH(int, nCellules);
    QVERIFY(fenetre->Ouvre(OctetsCroissants(1000)));
    Form1& form = fenetre->form;
    for (const QString& sGeste : sGestes.split(u';'))
        joueur->Joue(sGeste);
    // The range is read only when one is expected: without an anchor there is none to dereference.
    QCOMPARE(form.selection->Ancre().has_value(), nDebut >= 0);
    if (nDebut >= 0) {
        QCOMPARE(form.PlageSelection()->debut, nDebut);
        QCOMPARE(form.PlageSelection()->n, nOctets);
    }
    QCOMPARE(form.OffsetCellule(), std::optional<std::int32_t>(nCourant));
    QCOMPARE(form.cbo->ListIndex(), nPage);
    // The value panel still describes the current cell.
    QCOMPARE(form.lblOffset->Caption(), HexaFixe(nCourant, 8));
    // These are the cells of the shown page only, so a range over several pages gives fewer than
    // nOctets.
    QCOMPARE(form.grd->selectionModel()->selectedIndexes().size(), nCellules);
    QVERIFY(form.grd->selectionModel()->isSelected(form.grd->currentIndex()));
    // A screen reader hears the same cells as the table's selected cells.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(form.grd);
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->tableInterface()->selectedCellCount(), nCellules);
}

void TestSelection::copie_formes_data()
{
    QTest::addColumn<QString>("sEntree");
    QTest::addColumn<QString>("sGestes");
    QTest::addColumn<QString>("attendu");
    // The bytes of the file follow their offsets modulo 256, so each expected text can be worked
    // out from the gesture: row 5, column 15 is offset 4E, the letter N.
    QTest::newRow("un octet") << "mnuGrilleCopier" << "clic 1 5" << "04";
    QTest::newRow("hexa") << "mnuGrilleCopier" << "clic 5 15;S-Right;S-Right;S-Right" << "4E 4F 50 51";
    QTest::newRow("hexa sur deux pages") << "mnuGrilleCopier" << "clic 16 16;S-Right" << "FF 00";
    QTest::newRow("texte") << "mnuGrilleCopierTexte" << "clic 5 15;S-Right;S-Right" << "NOP";
    QTest::newRow("texte des controles") << "mnuGrilleCopierTexte" << "clic 1 9;S-Right;S-Right" << "\b\t\n";
    // Down to 10 and right to 11 makes 18 bytes: 16 on the first line, then two on a line indented
    // by two spaces.
    QTest::newRow("tableau C") << "mnuGrilleCopierC" << "clic 1 1;S-Down;S-Right"
                               << "{ 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, "
                                  "0x0C, 0x0D, 0x0E, 0x0F,\n  0x10, 0x11 }";
}

void TestSelection::copie_formes()
{
    QFETCH(QString, sEntree);
    QFETCH(QString, sGestes);
    QFETCH(QString, attendu);
    QVERIFY(fenetre->Ouvre(OctetsCroissants(1000)));
    for (const QString& sGeste : sGestes.split(u';'))
        joueur->Joue(sGeste);
    // Emptied first, so that a text left by an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    QAction* entree = fenetre->form.findChild<QAction*>(sEntree);
    QVERIFY(entree);
    entree->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), attendu);
    // Ctrl+C is the same copy as its first entry.
    if (sEntree == u"mnuGrilleCopier") {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(fenetre->form.grd, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), attendu);
    }
    QVERIFY(fenetre->plateforme.messages.tErreurs.isEmpty());
}

void TestSelection::copie_auDelaDe16Mio_refusee()
{
    // 16 MiB copies; one byte more is refused with a message, the clipboard untouched.
    constexpr int nMax = 16 * 1024 * 1024;
    // One byte over the limit, so that selecting all is refused and a selection one byte shorter
    // is exactly at the limit.
    QVERIFY(fenetre->Ouvre(QByteArray(nMax + 1, '\x5A')));
    Form1& form = fenetre->form;
    QTest::keyClick(form.grd, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    QTest::keyClick(form.grd, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
    QCOMPARE(fenetre->plateforme.messages.tErreurs.size(), 1);
    QVERIFY(fenetre->plateforme.messages.tErreurs[0].contains(QStringLiteral("16 Mio")));
    // Shift+Left takes the last byte off the selection, which leaves nMax bytes.
    QTest::keyClick(form.grd, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(form.grd, Qt::Key_C, Qt::ControlModifier);
    const QString sCopie = QGuiApplication::clipboard()->text();
    // Two digits a byte and a space between bytes, none after the last: 3 × 16777216 − 1 =
    // 50331647 characters.
    QCOMPARE(sCopie.size(), 3 * nMax - 1);
    QVERIFY(sCopie.startsWith(QStringLiteral("5A 5A")));
    // Still the one message of the refused copy: the second copy added none.
    QCOMPARE(fenetre->plateforme.messages.tErreurs.size(), 1);
}

void TestSelection::toutSelectionner_sur2Gio()
{
    const QString sChemin = fenetre->dossier.filePath(QStringLiteral("2Gio.bin"));
    // A machine that cannot prepare the file or load it skips the test and does not fail it.
    if (const QString sRaison = PrepareFichier2Gio(sChemin, QByteArray("\xA9", 1)); !sRaison.isEmpty())
        QSKIP(qPrintable(sRaison));
    Form1& form = fenetre->form;
    OuvreParLeMenu(form, fenetre->plateforme, sChemin);
    if (!fenetre->plateforme.messages.tErreurs.isEmpty())
        QSKIP("Le document de 2 Gio n'a pas pu être chargé sur cette machine.");
    // The progress dialog of so long a reading has come and gone: the window takes the keys again.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.grd, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(form.PlageSelection()->debut, 0);
    // The largest value of a signed 32-bit integer; the last offset is then 7FFFFFFE.
    QCOMPARE(form.PlageSelection()->n, 2147483647);
    // 2147483646 / 256 is 8388607, remainder 254: the last byte is the 255th of its page, hence
    // the 255 cells below.
    QCOMPARE(form.cbo->ListIndex(), 8388607);
    QCOMPARE(form.lblOffset->Caption(), QStringLiteral("7FFFFFFE"));
    QCOMPARE(form.grd->selectionModel()->selectedIndexes().size(), 255);
    QTest::keyClick(form.grd, Qt::Key_C, Qt::ControlModifier);
    // No error was there after the loading, so this one comes from the copy, far over its limit.
    QCOMPARE(fenetre->plateforme.messages.tErreurs.size(), 1);
}

QTEST_MAIN(TestSelection)
#include "test_selection_fenetre.moc"
