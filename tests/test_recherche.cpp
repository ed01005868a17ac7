/*
 * Tests the search dialog alone, against bytes in memory instead of the main window. A bench
 * builds the parent window, the target and the dialog; a test sets the target's current offset,
 * types a pattern, presses a button or calls the search, then reads the status line and the list
 * of ranges the target was asked to show. Searches run to their end before the call returns, so
 * results can be checked at once. The cancel test needs a slowed scan and a timer that acts while
 * the search is running.
 */
#include "find/FormRecherche.h"
#include "platform/Apparence.h"
#include "platform/LigneEtat.h"
#include "tests/support/HoteDeTest.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <thread>

namespace {

// Bytes in memory with a current offset that follows what the dialog shows.
struct CibleDeTest : HoteDeTest
{
    // Another name for the base's list, not a second one. Copying the struct would leave the
    // copy's reference on the source's list.
    QList<QPair<int, int>>& tMontrees = tSelectionnees;
};

// Two pages of bytes with "Ab" at 3, 0x100 and 0x1FE (the last two bytes), "Z" at 0x80.
std::vector<std::uint8_t> Document()
{
    // 0x200 bytes, so the last offset is 0x1FF and the match at 0x1FE ends exactly on it.
    std::vector<std::uint8_t> t(0x200, 0);
    for (const std::size_t n : {3, 0x100, 0x1FE}) {
        t[n] = 'A';
        t[n + 1] = 'b';
    }
    t[0x80] = 'Z';
    return t;
}

// The order of the members matters: the dialog is built last, from the target and the window, and
// destroyed first, so the parent window never tries to delete a child that is not on the heap.
struct Banc
{
    QWidget fenetre;
    CibleDeTest cible;
    FormRecherche form{cible, &fenetre};

    Banc()
    {
        cible.t = Document();
        fenetre.show();
        form.show();
    }

    // Choosing the radio button comes with a case box that may be disabled; setChecked still sets
    // its state, so hexadecimal rows pass false.
    void Saisit(const QString& s, bool bTexte = false, bool bCasse = false)
    {
        form.txtMotif->setText(s);
        (bTexte ? form.optTexte : form.optHexa)->setChecked(true);
        form.chkCasse->setChecked(bCasse);
    }
};

} // namespace

class TestRecherche : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fenetre();
    void casseSeulementEnTexte();
    void boutons_data();
    void boutons();
    void refus();
    void annulation();
};

void TestRecherche::fenetre()
{
    Banc banc;
    FormRecherche& f = banc.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Rechercher"));
    QVERIFY(!f.isModal());
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QCOMPARE(f.font(), PoliceFixe());
    QCOMPARE(f.parentWidget(), &banc.fenetre);
    const QList<QPair<QWidget*, QString>> tTextes{
        {f.lblMotif, "Rechercher :"}, {f.optHexa, "Hexadécimal"}, {f.optTexte, "Texte"},
        {f.chkCasse, "Respecter la casse"}, {f.cmdSuivant, "Suivant"}, {f.cmdPrecedent, "Précédent"},
        {f.cmdCompter, "Compter"}, {f.cmdFermer, "Fermer"}};
    for (const auto& [controle, sTexte] : tTextes) {
        // Labels, boxes and buttons share no class with text(), but all have a "text" property, so
        // one loop reads them.
        const QString s = controle->property("text").toString();
        QCOMPARE(s, sTexte);
        // Every control lies inside the window, none over another's place.
        QVERIFY(f.rect().contains(controle->geometry().translated(controle->parentWidget()->mapTo(&f, QPoint()))));
    }
    QCOMPARE(f.txtMotif->accessibleName(), QStringLiteral("Rechercher"));
    // The status line reads as a notification named by its text.
    f.lblEtat->Annonce(QStringLiteral("Aucune occurrence."));
    QAccessibleInterface* etat = QAccessible::queryAccessibleInterface(f.lblEtat);
    QVERIFY(etat);
    QCOMPARE(etat->role(), QAccessible::Notification);
    QCOMPARE(etat->text(QAccessible::Name), QStringLiteral("Aucune occurrence."));
    QCOMPARE(f.lblMotif->buddy(), f.txtMotif);
    QVERIFY(f.cmdSuivant->isDefault());
    QVERIFY(f.optHexa->isChecked());
}

// Goes to text and back, so the box must follow the mode both ways and not just start disabled.
void TestRecherche::casseSeulementEnTexte()
{
    Banc banc;
    QVERIFY(!banc.form.chkCasse->isEnabled());
    banc.form.optTexte->setChecked(true);
    QVERIFY(banc.form.chkCasse->isEnabled());
    banc.form.optHexa->setChecked(true);
    QVERIFY(!banc.form.chkCasse->isEnabled());
}

// One row for each press of a button. The column bouton holds the button's object name, and montre
// the offset expected on show, or -1 when nothing may be shown.
void TestRecherche::boutons_data()
{
    QTest::addColumn<QString>("motif");
    QTest::addColumn<bool>("texte");
    QTest::addColumn<bool>("casse");
    QTest::addColumn<int>("courant");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<int>("montre");
    QTest::addColumn<QString>("etat");
    // The current offset 3 is itself a match, so landing on 0x100 proves that the search starts
    // beyond it.
    QTest::newRow("suivant, page suivante") << "41 62" << false << false << 3 << "cmdSuivant" << 0x100
                                          << "Trouvé à l'offset 00000100.";
    QTest::newRow("suivant, finissant au dernier octet") << "41 62" << false << false << 0x100 << "cmdSuivant"
                                                         << 0x1FE << "Trouvé à l'offset 000001FE.";
    // Nothing follows 0x1FE, so the search wraps to 3 and says so. The pattern also carries a
    // wildcard and a trailing space.
    QTest::newRow("suivant, reprise") << "41 ?? " << false << false << 0x1FE << "cmdSuivant" << 3
                                      << "Recherche reprise au début du fichier. Trouvé à l'offset 00000003.";
    QTest::newRow("précédent, page précédente") << "41 62" << false << false << 0x100 << "cmdPrecedent" << 3
                                              << "Trouvé à l'offset 00000003.";
    QTest::newRow("précédent, reprise") << "41 62" << false << false << 3 << "cmdPrecedent" << 0x1FE
                                        << "Recherche reprise à la fin du fichier. Trouvé à l'offset 000001FE.";
    QTest::newRow("texte sans casse") << "aB" << true << false << 3 << "cmdSuivant" << 0x100
                                      << "Trouvé à l'offset 00000100.";
    QTest::newRow("texte avec casse") << "aB" << true << true << 3 << "cmdSuivant" << -1 << "Aucune occurrence.";
    // The three are those at 3, 0x100 and 0x1FE; a count shows no offset, hence -1.
    QTest::newRow("compter") << "41 62" << false << false << 0 << "cmdCompter" << -1 << "3 occurrences";
    QTest::newRow("compter, une") << "5A" << false << false << 0 << "cmdCompter" << -1 << "1 occurrence";
    QTest::newRow("compter, aucune") << "41 41" << false << false << 0 << "cmdCompter" << -1 << "Aucune occurrence.";
}

void TestRecherche::boutons()
{
    QFETCH(QString, motif);
    QFETCH(bool, texte);
    QFETCH(bool, casse);
    QFETCH(int, courant);
    QFETCH(QString, bouton);
    QFETCH(int, montre);
    QFETCH(QString, etat);
    Banc banc;
    banc.cible.nCourant = courant;
    banc.Saisit(motif, texte, casse);
    QTest::mouseClick(banc.form.findChild<QPushButton*>(bouton), Qt::LeftButton);
    QCOMPARE(banc.form.lblEtat->text(), etat);
    QList<QPair<int, int>> tAttendues;
    // Every pattern that finds something in these rows is two bytes long. Comparing whole lists
    // also catches a match shown twice.
    if (montre >= 0)
        tAttendues.append({montre, 2});
    QCOMPARE(banc.cible.tMontrees, tAttendues);
}

void TestRecherche::refus()
{
    Banc banc;
    // 4D is good and 4G is not: the message must quote the faulty pair alone.
    banc.Saisit(QStringLiteral("4D 4G"));
    QVERIFY(!banc.form.Cherche(Sens::Suivant));
    QCOMPARE(banc.form.lblEtat->text(), QStringLiteral("Motif hexadécimal incorrect : « 4G »."));
    banc.Saisit(QStringLiteral("Ā"), true);
    banc.form.Compte();
    QCOMPARE(banc.form.lblEtat->text(), QStringLiteral("Caractère absent de la page de code Windows-1252 : « Ā »."));
    QVERIFY(banc.cible.tMontrees.isEmpty());
    // A pattern that cannot be read still counts as a pattern; only blank text, as below, does
    // not.
    QVERIFY(banc.form.AUnMotif());
    banc.Saisit(QStringLiteral(" "));
    QVERIFY(!banc.form.AUnMotif());
}

// A search slowed to a block every 50 ms: the progress dialog shows after the delay,
// window-modal over the dialog; « Annuler » stops the scan before its next block and
// leaves the target and the status line as they were; the next search runs normally.
void TestRecherche::annulation()
{
    Banc banc;
    // All zeros, so the pattern 01 is nowhere and the scan cannot end early: 64 blocks at 50 ms
    // give over three seconds to cancel in.
    banc.cible.t.assign(std::size_t(64 * Chercheur::nBloc), 0);
    banc.cible.nCourant = 10;
    banc.form.lblEtat->setText(QStringLiteral("avant"));
    banc.Saisit(QStringLiteral("01"));
    // Atomic, so the hook may count on one thread while the timer reads on another. The value -1
    // means that « Annuler » has not been clicked yet.
    std::atomic<int> nBlocs{0};
    std::atomic<int> nApresAnnuler{-1};
    banc.form.ralenti = [&] {
        ++nBlocs;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    QString sTexte;
    bool bModale = false;
    QWidget* parent = nullptr;
    QTimer pilote;
    connect(&pilote, &QTimer::timeout, this, [&] {
        auto* dialogue = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        // The timer ticks every 5 ms, so this also keeps a later tick from clicking again and
        // overwriting the count.
        if (!dialogue || nApresAnnuler >= 0)
            return;
        sTexte = dialogue->labelText();
        bModale = dialogue->windowModality() == Qt::WindowModal;
        parent = dialogue->parentWidget();
        // Noted before the click, so that blocks started afterwards can be told apart.
        nApresAnnuler = nBlocs.load();
        QTest::mouseClick(dialogue->findChild<QPushButton*>(), Qt::LeftButton);
    });
    pilote.start(5);
    // Returns only when the search is over or cancelled; meanwhile it processes events, which lets
    // the timer run.
    banc.form.Cherche(Sens::Suivant);
    pilote.stop();
    QCOMPARE(sTexte, QStringLiteral("Recherche…"));
    QVERIFY(bModale);
    QCOMPARE(parent, &banc.form);
    // Nothing showed before the delay: a block each 50 ms, so about ten before it.
    QVERIFY2(nApresAnnuler >= 8, qPrintable(QString::number(nApresAnnuler)));
    // The cancel is seen at the block after the one running, at the latest.
    QVERIFY2(nBlocs - nApresAnnuler <= 2, qPrintable(QStringLiteral("%1 / %2").arg(nBlocs).arg(nApresAnnuler)));
    QVERIFY(banc.cible.tMontrees.isEmpty());
    QCOMPARE(banc.cible.nCourant, 10);
    QCOMPARE(banc.form.lblEtat->text(), QStringLiteral("avant"));
    QVERIFY(!QApplication::activeModalWidget());
    // Without the hook the scan runs at full speed. The current offset is still 10, so the new
    // byte at 5 is found only after wrapping to the start.
    banc.form.ralenti = {};
    banc.cible.t[5] = 1;
    banc.form.Cherche(Sens::Suivant);
    QCOMPARE(banc.form.lblEtat->text(), QStringLiteral("Recherche reprise au début du fichier. Trouvé à l'offset 00000005."));
}

QTEST_MAIN(TestRecherche)
#include "test_recherche.moc"
