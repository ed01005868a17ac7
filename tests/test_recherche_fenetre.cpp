/*
 * Searches through the whole main window: keys and buttons go in, and the current cell, page,
 * selection and status line come out as one string to compare. Each test starts from a new window,
 * opens a document, types a pattern in the dialog and then presses a button or a key. The dialog
 * is a child of the main window and survives being closed, which lets the keys repeat a search
 * without it. The last two tests cover the largest document and a search cancelled midway.
 */
#include "app/Form1.h"
#include "find/FormRecherche.h"
#include "platform/Grille.h"
#include "platform/LigneEtat.h"
#include "platform/ListeDeroulante.h"
#include "platform/MenuGrille.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <limits>
#include <thread>

// Searching through the real window: the context menu's entries and their keys, the
// dialog over the document's pages, the current cell, the selection and the status line.
class TestRechercheFenetre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void menu_entreesApresUnSeparateur();
    void suivantPrecedent_aTraversLesPages();
    void touches_repetentSansLeDialogue();
    void compter_toutLeDocument();
    void document2Gio_occurrenceAuxDerniersOctets();
    void annuler_laisseLaFenetreCommeAvant();

private:
    // Null until the dialog has been opened for the first time, then the same dialog whether
    // visible or hidden; look it up again after a key that may create it.
    FormRecherche* Dialogue() const { return fenetre->form.findChild<FormRecherche*>(); }
    // Opens the dialog by its key and types the pattern; false when it did not open.
    bool Saisit(const QString& sMotif);
    // The current cell's offset, its page, the selection's bytes and the status line.
    QString Etat() const;

    // Created by init() and deleted by cleanup(), so no test inherits another's document or
    // pattern.
    FenetreDeTest* fenetre = nullptr;
};

void TestRechercheFenetre::init()
{
    fenetre = new FenetreDeTest;
    QVERIFY(fenetre->Prete());
}

void TestRechercheFenetre::cleanup()
{
    delete fenetre;
}

bool TestRechercheFenetre::Saisit(const QString& sMotif)
{
    // A progress dialog shown by the open may have left no window active.
    fenetre->form.activateWindow();
    if (!QTest::qWaitForWindowActive(&fenetre->form))
        return false;
    QTest::keyClick(fenetre->form.grd, Qt::Key_F, Qt::ControlModifier);
    FormRecherche* d = Dialogue();
    if (!d || !d->isVisible())
        return false;
    // Replaces the former pattern but starts no search; the caller presses the button.
    d->txtMotif->setText(sMotif);
    return true;
}

QString TestRechercheFenetre::Etat() const
{
    const Form1& form = fenetre->form;
    const std::optional<Plage> plage = form.PlageSelection();
    const std::optional<std::int32_t> courant = form.OffsetCellule();
    // Offsets are in hexadecimal, the page and the length in decimal, and -1 stands for no cell or
    // no selection. The status text is filled in last, so that a percent sign in it cannot be
    // taken for a marker by a later arg().
    return QStringLiteral("%1 page %2 sel %3+%4 : %5")
        .arg(courant.value_or(-1), 0, 16)
        .arg(form.cbo->ListIndex())
        .arg(plage ? plage->debut : -1, 0, 16)
        .arg(plage ? plage->n : 0)
        .arg(Dialogue() ? Dialogue()->lblEtat->text() : QString());
}

void TestRechercheFenetre::menu_entreesApresUnSeparateur()
{
    const QList<QAction*> tEntrees = fenetre->form.mnuGrille->Menu()->actions();
    const auto premiere = std::find_if(tEntrees.begin(), tEntrees.end(), [](QAction* a) {
        return a->objectName() == QLatin1String("mnuGrilleRechercher");
    });
    // The second half guards the next line, which steps back by one entry.
    QVERIFY(premiere != tEntrees.end() && premiere != tEntrees.begin());
    QVERIFY((*(premiere - 1))->isSeparator());
    QStringList t;
    // Stops after three entries or at the end of the menu, whichever comes first. The shortcut's
    // default text form is the portable one, so it does not depend on the system's language.
    for (auto i = premiere; i != tEntrees.end() && i - premiere < 3; ++i)
        t << (*i)->text() + u'|' + (*i)->shortcut().toString();
    QCOMPARE(t, (QStringList{"Rechercher...|Ctrl+F", "Rechercher le suivant|F3", "Rechercher le précédent|Shift+F3"}));
}

// "Ab" at 0x10, 0x150 and 0x2FE, the document's last two bytes, over three pages.
void TestRechercheFenetre::suivantPrecedent_aTraversLesPages()
{
    QByteArray octets(0x300, '\0');
    // Two bytes replace two, so the document keeps its length of 0x300, three pages of 256.
    for (const int n : {0x10, 0x150, 0x2FE})
        octets.replace(n, 2, "Ab");
    QVERIFY(fenetre->Ouvre(octets));
    QVERIFY(Saisit(QStringLiteral("41 62")));
    FormRecherche* d = Dialogue();
    // Four steps forward, then two back: the fourth wraps from 2fe to 10, the fifth wraps the
    // other way, and the sixth goes from 2fe to 150. The page is the offset divided by 256, so
    // 0x150 is on page 1.
    const QStringList tAttendus{
        "10 page 0 sel 10+2 : Trouvé à l'offset 00000010.",
        "150 page 1 sel 150+2 : Trouvé à l'offset 00000150.",
        "2fe page 2 sel 2fe+2 : Trouvé à l'offset 000002FE.",
        "10 page 0 sel 10+2 : Recherche reprise au début du fichier. Trouvé à l'offset 00000010.",
        "2fe page 2 sel 2fe+2 : Recherche reprise à la fin du fichier. Trouvé à l'offset 000002FE.",
        "150 page 1 sel 150+2 : Trouvé à l'offset 00000150."};
    QStringList tLus;
    for (QPushButton* bouton : {d->cmdSuivant, d->cmdSuivant, d->cmdSuivant, d->cmdSuivant, d->cmdPrecedent,
                                d->cmdPrecedent}) {
        QTest::mouseClick(bouton, Qt::LeftButton);
        tLus << Etat();
    }
    QCOMPARE(tLus, tAttendus);
    // Text, either case: the changed bytes in memory are what is searched.
    d->optTexte->setChecked(true);
    d->txtMotif->setText(QStringLiteral("aB"));
    // Backwards from 150, so the match at 10 is reached without wrapping.
    QTest::mouseClick(d->cmdPrecedent, Qt::LeftButton);
    QCOMPARE(Etat(), QStringLiteral("10 page 0 sel 10+2 : Trouvé à l'offset 00000010."));
    d->chkCasse->setChecked(true);
    QTest::mouseClick(d->cmdSuivant, Qt::LeftButton);
    // A failed search changes the status line but leaves cell, page and selection where they were.
    QCOMPARE(Etat(), QStringLiteral("10 page 0 sel 10+2 : Aucune occurrence."));
}

// F3 without a pattern opens the dialog; with one, F3 and Shift+F3 search with the
// dialog closed, from wherever the current cell stands.
void TestRechercheFenetre::touches_repetentSansLeDialogue()
{
    QByteArray octets(0x300, '\0');
    for (const int n : {0x20, 0x220})
        octets[n] = '\x7F';
    QVERIFY(fenetre->Ouvre(octets));
    fenetre->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre->form));
    // There is no pattern yet, so the key has nothing to repeat.
    QTest::keyClick(fenetre->form.grd, Qt::Key_F3);
    QVERIFY(Dialogue() && Dialogue()->isVisible());
    Dialogue()->txtMotif->setText(QStringLiteral("7F"));
    QTest::mouseClick(Dialogue()->cmdFermer, Qt::LeftButton);
    QVERIFY(!Dialogue()->isVisible());
    // Closing the dialog need not hand activation back at once, and F3 needs the main window
    // active.
    fenetre->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre->form));
    QStringList tLus;
    // From the first cell to 20, on to 220, then back to 20 with Shift.
    for (const auto maj : {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier}) {
        QTest::keyClick(fenetre->form.grd, Qt::Key_F3, maj);
        tLus << Etat();
    }
    QCOMPARE(tLus, (QStringList{"20 page 0 sel 20+1 : Trouvé à l'offset 00000020.",
                                "220 page 2 sel 220+1 : Trouvé à l'offset 00000220.",
                                "20 page 0 sel 20+1 : Trouvé à l'offset 00000020."}));
    QVERIFY(!Dialogue()->isVisible());
    // A page chosen in the list moves the start of the next search.
    fenetre->form.cbo->setListIndex(1);
    // The first cell of page 1 is offset 0x100, and going back from there finds 20 directly. Had
    // the search started from the old cell at 20, it would have wrapped to 220.
    CliqueCellule(fenetre->form.grd, 1, 1);
    QTest::keyClick(fenetre->form.grd, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(Etat(), QStringLiteral("20 page 0 sel 20+1 : Trouvé à l'offset 00000020."));
}

void TestRechercheFenetre::compter_toutLeDocument()
{
    QVERIFY(fenetre->Ouvre(QByteArray(1000, '\xAA')));
    CliqueCellule(fenetre->form.grd, 2, 2);
    QVERIFY(Saisit(QStringLiteral("AA AA ?? AA")));
    const QString sAvant = Etat();
    QTest::mouseClick(Dialogue()->cmdCompter, Qt::LeftButton);
    // Overlapping matches count: a pattern of 4 bytes fits at 1000 - 4 + 1 = 997 offsets.
    QCOMPARE(Dialogue()->lblEtat->text(), QStringLiteral("997 occurrences"));
    // Counting moves nothing.
    QCOMPARE(Etat().section(u':', 0, 0), sAvant.section(u':', 0, 0));
}

void TestRechercheFenetre::document2Gio_occurrenceAuxDerniersOctets()
{
    // The largest size a 32-bit signed offset can express, 0x7FFFFFFF bytes; the last byte is at
    // 0x7FFFFFFE and the last three start at 0x7FFFFFFC. A match there takes the end of the range
    // up to the limit itself, where a sum one higher would overflow.
    constexpr qint64 nTaille = std::numeric_limits<std::int32_t>::max();
    const QString sChemin = fenetre->dossier.filePath(QStringLiteral("2Gio.bin"));
    // The test is skipped, not failed, when the machine cannot provide the file or, further down,
    // the memory.
    if (const QString sRaison = PrepareFichier2Gio(sChemin, QByteArray("\x4D\x5A\x01", 3)); !sRaison.isEmpty())
        QSKIP(qPrintable(sRaison));
    OuvreParLeMenu(fenetre->form, fenetre->plateforme, sChemin);
    if (fenetre->form.doc.Taille() != nTaille)
        QSKIP("Pas assez de mémoire pour un document de 2 Gio.");
    QVERIFY(Saisit(QStringLiteral("4D ?? 01")));
    QTest::mouseClick(Dialogue()->cmdSuivant, Qt::LeftButton);
    // 0x7FFFFFFC / 256 = 8388607, the last page.
    QCOMPARE(Etat(), QStringLiteral("7ffffffc page 8388607 sel 7ffffffc+3 : Trouvé à l'offset 7FFFFFFC."));
    QTest::mouseClick(Dialogue()->cmdSuivant, Qt::LeftButton);
    // With a single occurrence, searching on from it goes round the whole document and comes back
    // to it.
    QCOMPARE(Etat(), QStringLiteral("7ffffffc page 8388607 sel 7ffffffc+3 : Recherche reprise au début du fichier. "
                                    "Trouvé à l'offset 7FFFFFFC."));
}

// A search slowed to 50 ms a block over 64 MiB: « Annuler » on the progress dialog stops
// it with the window as it was, and the window then searches again at once.
void TestRechercheFenetre::annuler_laisseLaFenetreCommeAvant()
{
    QByteArray octets(64 * 1024 * 1024, '\0');
    octets[5] = '\x01';
    QVERIFY(fenetre->Ouvre(octets));
    // This cell is offset 7, just past the only match at 5: the search must scan to the end before
    // it can wrap, which leaves time for the progress dialog.
    CliqueCellule(fenetre->form.grd, 1, 8);
    QVERIFY(Saisit(QStringLiteral("01")));
    FormRecherche* d = Dialogue();
    d->ralenti = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
    const QStringList tAvant = EtatDuDocument(fenetre->form);
    const QString sAvant = Etat();
    bool bAnnule = false;
    QTimer pilote;
    connect(&pilote, &QTimer::timeout, this, [&] {
        auto* progression = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        // Clicks once; later ticks find the flag set.
        if (!progression || bAnnule)
            return;
        bAnnule = true;
        QTest::mouseClick(progression->findChild<QPushButton*>(), Qt::LeftButton);
    });
    pilote.start(5);
    QTest::mouseClick(d->cmdSuivant, Qt::LeftButton);
    pilote.stop();
    // Without this check, a search that never showed its dialog could pass for a cancelled one.
    QVERIFY(bAnnule);
    QCOMPARE(EtatDuDocument(fenetre->form), tAvant);
    QCOMPARE(Etat(), sAvant);
    QVERIFY(!QApplication::activeModalWidget());
    // The hook is removed and the same button pressed again: the search wraps and finds 5, so the
    // cancel left nothing blocked.
    d->ralenti = {};
    QTest::mouseClick(d->cmdSuivant, Qt::LeftButton);
    QCOMPARE(Etat(), QStringLiteral("5 page 0 sel 5+1 : Recherche reprise au début du fichier. Trouvé à l'offset 00000005."));
}

QTEST_MAIN(TestRechercheFenetre)
#include "test_recherche_fenetre.moc"
