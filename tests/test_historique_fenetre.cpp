/*
 * Plays written gestures on a real window and file, then compares the document, its red marks, the
 * current cell and the history with what each table row expects. A test first calls Ouvre, which
 * writes a file of counting bytes, keeps a copy in origine and opens it through the menu; joueur
 * then turns gesture text such as "clic 1 3;tape 4f" into input on that window. Differences
 * measures against the bytes as opened and Rouges reads the marks, so the two part company once a
 * save moves the reference for red. Window, path and player are shared members, rebuilt around
 * each row.
 */
#include "app/Form1.h"
#include "document/ValeursHexa.h"
#include "edit/Historique.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"
#include "tests/support/GestesEcrits.h"

#include <QTest>

#include <algorithm>
#include <optional>

// Typing, pasting, undoing and redoing through the real window on a real file, with
// the red marks, the unsaved-changes flag and the file on disk after each session.
class TestHistorique : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before and cleanup after each data row, so no history, selection or file
    // content passes from one row to the next.
    void init();
    void cleanup();
    void sessions_data();
    void sessions();
    void frappe_demiOctetAbandonne_data();
    void frappe_demiOctetAbandonne();
    void frappe_entreeOuvreToujoursLeDialogue();
    void collage_refuse_data();
    void collage_refuse();
    void ouvrirUnAutreFichier_videLHistorique();

private:
    void Ouvre(int nTaille);
    // The bytes that differ from the file as opened, "offset=HH" in offset order.
    QString Differences() const;
    QString Rouges() const;

    // Owned from init to cleanup; a raw pointer because the window is created and destroyed once
    // per row, while the test object lives through the whole run.
    FenetreDeTest* fenetre = nullptr;
    QString sChemin;
    // The file's bytes as Ouvre wrote them. A save does not touch this copy, so Differences still
    // reports a saved change.
    QByteArray origine;
    // Optional because the player needs a window to be built on, and there is none before init.
    std::optional<GestesEcrits> joueur;
};

void TestHistorique::init()
{
    fenetre = new FenetreDeTest;
    QVERIFY(fenetre->Prete());
    sChemin = fenetre->dossier.filePath(QStringLiteral("f.bin"));
    joueur.emplace(*fenetre, sChemin);
}

void TestHistorique::cleanup()
{
    // The player was built on the window, so it goes before the window is deleted.
    joueur.reset();
    delete fenetre;
}

void TestHistorique::Ouvre(int nTaille)
{
    // Byte values follow the offsets, so an expected old value can be read off the cell: offset 2
    // holds 02, offset 0x11 holds 11.
    origine = OctetsCroissants(nTaille);
    QVERIFY(EcritFichier(sChemin, origine));
    OuvreParLeMenu(fenetre->form, fenetre->plateforme, sChemin);
}

QString TestHistorique::Differences() const
{
    // Indexes origine by the document's size, so it relies on edits overwriting bytes without
    // changing the length.
    const QByteArray octets = Octets(fenetre->form.doc.tOctets);
    QStringList t;
    for (int i = 0; i < octets.size(); ++i)
        if (octets[i] != origine[i])
            t << QStringLiteral("%1=%2").arg(i, 0, 16).arg(quint8(octets[i]), 2, 16, QChar(u'0')).toUpper();
    return t.join(u' ');
}

QString TestHistorique::Rouges() const
{
    std::vector<std::int32_t> t(fenetre->form.doc.dicModifs.begin(), fenetre->form.doc.dicModifs.end());
    // Sorted as numbers before formatting: offsets 15 and 16 give "F 10", where sorting the
    // strings would put "10" first.
    std::sort(t.begin(), t.end());
    QStringList s;
    for (const std::int32_t o : t)
        s << QString::number(o, 16).toUpper();
    return s.join(u' ');
}

void TestHistorique::sessions_data()
{
    // On 1000 bytes counting up: the gestures, then the bytes changed from the file as
    // opened, the red ones, the current cell's offset and the history's steps.
    QTest::addColumn<QString>("sGestes");
    QTest::addColumn<QString>("sDifferences");
    QTest::addColumn<QString>("sRouges");
    QTest::addColumn<int>("nCourant");
    // Undone steps still count while they can be redone: "tape 414243;z" leaves 1. A new step
    // after an undo drops them, so "tape 41;z;clic 1 2;tape 42;y" also ends at 1 and its redo does
    // nothing.
    QTest::addColumn<int>("nEtapes");
    QTest::newRow("octet tape") << "clic 1 3;tape 4f" << "2=4F" << "2" << 3 << 1;
    QTest::newRow("majuscules") << "clic 1 3;tape A0" << "2=A0" << "2" << 3 << 1;
    QTest::newRow("suite tapee, une etape") << "clic 1 3;tape 414243" << "2=41 3=42 4=43" << "2 3 4" << 5 << 1;
    // Undo and redo both put the current cell on the step's first byte: the step covers 2 to 4,
    // and the cell ends on 2, not on 5 where typing had left it.
    QTest::newRow("suite annulee d'un coup") << "clic 1 3;tape 414243;z" << "" << "" << 2 << 1;
    QTest::newRow("et retablie") << "clic 1 3;tape 414243;z;y" << "2=41 3=42 4=43" << "2 3 4" << 2 << 1;
    QTest::newRow("Ctrl+Maj+Z retablit") << "clic 1 3;tape 41;z;Z" << "2=41" << "2" << 2 << 1;
    QTest::newRow("fin de ligne") << "clic 1 16;tape 4142" << "F=41 10=42" << "F 10" << 0x11 << 1;
    QTest::newRow("fin de page") << "clic 16 16;tape 4142" << "FF=41 100=42" << "FF 100" << 0x101 << 1;
    // The undo starts from page 3 and must bring back page 0, where the step's first byte, FF,
    // lies.
    QTest::newRow("annulee sur l'autre page") << "clic 16 16;tape 4142;page 3;z" << "" << "" << 0xFF << 1;
    // Page 3, row 15, column 8 is 768 + 224 + 7 = 999, or 3E7. With no byte after it the cell
    // stays put, so 42 overwrites 41 as a second step.
    QTest::newRow("dernier octet") << "page 3;clic 15 8;tape 4142" << "3E7=42" << "3E7" << 0x3E7 << 2;
    QTest::newRow("clic coupe la suite") << "clic 1 1;tape 41;clic 1 2;tape 42" << "0=41 1=42" << "0 1" << 2 << 2;
    QTest::newRow("fleche coupe la suite") << "clic 1 1;tape 41;droite;tape 42;z" << "0=41" << "0" << 2 << 2;
    // Leaving page 1 and coming back lands on 0x100 again, exactly where typing had stopped, yet
    // the run is still cut: the position alone does not join two steps.
    QTest::newRow("page coupe la suite") << "clic 16 16;tape 41;page 0;page 1;tape 42;z" << "FF=41" << "FF" << 0x100 << 2;
    QTest::newRow("dialogue") << "clic 2 2;dialogue 7A" << "11=7A" << "11" << 0x11 << 1;
    QTest::newRow("dialogue annule") << "clic 2 2;dialogue 7A;clic 1 1;z" << "" << "" << 0x11 << 1;
    // The dialog leaves the cell on offset 1, so 43 is typed over 42 and the undo brings 42 back.
    QTest::newRow("dialogue coupe la suite") << "clic 1 1;tape 41;dialogue 42;tape 43;z" << "0=41 1=42" << "0 1" << 1 << 3;
    QTest::newRow("collage") << "clic 1 2;colle 0A 0B 0C" << "1=0A 2=0B 3=0C" << "1 2 3" << 1 << 1;
    QTest::newRow("collage annule d'un coup") << "clic 1 2;colle 0A 0B 0C;z" << "" << "" << 1 << 1;
    // Offsets 1 and 3 already hold 01 and 03; pasting equal values marks nothing there, so just
    // offset 2 turns red.
    QTest::newRow("collage d'octets egaux") << "clic 1 2;colle 01 FF 03" << "2=FF" << "2" << 1 << 1;
    QTest::newRow("rien a annuler") << "clic 1 2;z;y" << "" << "" << 1 << 0;
    QTest::newRow("deux etapes, deux annulations") << "clic 1 1;tape 41;clic 1 1;tape 42;z" << "0=41" << "0" << 0 << 2;
    QTest::newRow("meme octet deux fois, une annulee") << "clic 1 1;dialogue 41;dialogue 42;z" << "0=41" << "0" << 0 << 2;
    QTest::newRow("nouvelle etape apres annulation") << "clic 1 1;tape 41;z;clic 1 2;tape 42;y" << "1=42" << "1" << 2 << 1;
    // Across a save: red exactly where the document differs from the file saved.
    // The save renders the page again, its first byte current.
    QTest::newRow("enregistre: plus rouge") << "clic 1 1;tape 41;enreg" << "0=41" << "" << 0 << 1;
    // Undoing brings back the opened value 00 while the saved file holds 41: no difference from
    // the opening, but a red byte.
    QTest::newRow("annule apres l'enregistrement: rouge") << "clic 1 1;tape 41;enreg;z" << "" << "0" << 0 << 1;
    QTest::newRow("retabli jusqu'a l'enregistrement: plus rouge") << "clic 1 1;tape 41;enreg;z;y" << "0=41" << "" << 0 << 1;
    QTest::newRow("enregistrement coupe la suite") << "clic 1 1;tape 41;enreg;tape 42;z" << "0=41" << "" << 0 << 2;
    // The redo brings 41 back at offset 0, as saved. Offset 1 holds 01 against the saved 42, so it
    // alone is red.
    QTest::newRow("deux annulees de part et d'autre") << "clic 1 1;tape 41;clic 1 2;tape 42;enreg;z;z;y" << "0=41"
                                                     << "1" << 0 << 2;
    // Typing 43 discards the step that wrote 41, yet offset 0 must stay red after 43 is undone,
    // since the saved file still has 41 there. Marks therefore cannot be worked out from the
    // remaining steps alone.
    QTest::newRow("branche perdue apres l'enregistrement")
        << "clic 1 1;tape 41;enreg;z;clic 1 3;tape 43;z" << "" << "0" << 2 << 1;
    QTest::newRow("branche perdue, la nouvelle etape rouge")
        << "clic 1 1;tape 41;enreg;z;clic 1 3;tape 43" << "2=43" << "0 2" << 3 << 1;
}

void TestHistorique::sessions()
{
    QFETCH(QString, sGestes);
    QFETCH(QString, sDifferences);
    QFETCH(QString, sRouges);
    QFETCH(int, nCourant);
    QFETCH(int, nEtapes);
    Ouvre(1000);
    Form1& form = fenetre->form;
    for (const QString& sGeste : sGestes.split(u';'))
        joueur->Joue(sGeste);
    QCOMPARE(Differences(), sDifferences);
    QCOMPARE(Rouges(), sRouges);
    // The unsaved flag must agree with the marks both ways: set when a byte is red, clear when
    // none is, even if the bytes differ from the opened file.
    QCOMPARE(form.doc.bModifie(), !sRouges.isEmpty());
    QCOMPARE(form.OffsetCellule(), std::optional<std::int32_t>(nCourant));
    QCOMPARE(form.lblOffset->Caption(), QStringLiteral("%1").arg(nCourant, 8, 16, QChar(u'0')).toUpper());
    QCOMPARE(form.historique->Etapes(), nEtapes);
    // The grid shows the page as the document holds it, red where marked.
    const std::int32_t premier = form.cbo->ListIndex() * 256;
    for (int r = 1; r < form.grd->Rows(); ++r)
        for (int c = 1; c <= 16; ++c) {
            // Row 1, column 1 is the page's first byte. On page 3 of 1000 bytes, row 15, column 8
            // gives 999; column 9 gives 1000, past the end, and the rest of the row is skipped.
            const std::int32_t o = premier + 16 * (r - 1) + (c - 1);
            if (o >= form.doc.Taille())
                break;
            QCOMPARE(form.grd->TexteCellule(r, c), HexaOctet(form.doc.tOctets[o]));
            // Compares two booleans, so a red cell without a mark fails just as a marked cell
            // without red does.
            QCOMPARE(form.grd->CouleurCellule(r, c) == 0x80, form.doc.dicModifs.contains(o));
        }
    // A save writes what the document holds; the history stays.
    if (sGestes.contains(QLatin1String("enreg")))
        QCOMPARE(form.historique->PeutAnnuler() || form.historique->PeutRetablir(), true);
    QVERIFY(fenetre->plateforme.messages.tErreurs.isEmpty());
}

void TestHistorique::frappe_demiOctetAbandonne_data()
{
    // A first digit, then what drops it: the cell shows its byte again, nothing changed.
    QTest::addColumn<QString>("sGestes");
    QTest::addColumn<int>("nCourant");
    QTest::newRow("Echap") << "clic 1 3;tape 4;echap" << 2;
    QTest::newRow("clic") << "clic 1 3;tape 4;clic 2 2" << 0x11;
    QTest::newRow("fleche") << "clic 1 3;tape 4;droite" << 3;
    QTest::newRow("page") << "clic 1 3;tape 4;page 1" << 0x100;
    QTest::newRow("annuler") << "clic 1 1;tape 41;clic 1 3;tape 4;z;y;z" << 0;
    // Column 17 has no byte offset, which the test writes as -1; typing there must leave the
    // document unmodified.
    QTest::newRow("colonne des caracteres") << "clic 1 17;tape 41" << -1;
    QTest::newRow("chiffre puis lettre hors hexa") << "clic 1 3;tape 4g;echap" << 2;
}

void TestHistorique::frappe_demiOctetAbandonne()
{
    QFETCH(QString, sGestes);
    QFETCH(int, nCourant);
    Ouvre(1000);
    Form1& form = fenetre->form;
    const QStringList tGestes = sGestes.split(u';');
    for (const QString& sGeste : tGestes) {
        joueur->Joue(sGeste);
        // Half typed, the cell shows the digit and its marker; Text keeps the byte.
        if (sGeste == u"tape 4") {
            // The marker lives in the displayed data, while Text still gives 02, the byte at
            // offset 2.
            const QModelIndex i = form.grd->currentIndex();
            QCOMPARE(i.data().toString(), QStringLiteral("4_"));
            QCOMPARE(form.grd->Text(), QStringLiteral("02"));
        }
    }
    QCOMPARE(form.OffsetCellule().value_or(-1), nCourant);
    // Display and Text agree again once the digit is dropped; a leftover "4_" would fail here.
    QCOMPARE(form.grd->currentIndex().data().toString(), form.grd->Text());
    if (!sGestes.contains(QLatin1String("tape 41")))
        QCOMPARE(Differences(), QString());
    QVERIFY(!form.doc.bModifie());
    // The next digit starts a byte anew.
    if (nCourant >= 0) {
        // Had the dropped 4 been kept, this 7 would complete the byte 47 instead of showing "7_".
        joueur->Joue(QStringLiteral("tape 7"));
        QCOMPARE(form.grd->currentIndex().data().toString(), QStringLiteral("7_"));
    }
}

void TestHistorique::frappe_entreeOuvreToujoursLeDialogue()
{
    Ouvre(100);
    CliqueCellule(fenetre->form.grd, 1, 2);
    PiloteForm2 pilote;
    // Armed before the key press, because the key is what opens the dialog. Offset 1 holds 01,
    // hence the title expected below.
    pilote.Arme();
    QTest::keyClick(fenetre->form.grd, Qt::Key_Return);
    QCOMPARE(pilote.nOuvertures, 1);
    QCOMPARE(pilote.tTitres, QStringList{QStringLiteral("Ancienne valeur : 01")});
}

void TestHistorique::collage_refuse_data()
{
    QTest::addColumn<QString>("sTexte");
    QTest::addColumn<int>("nLigne");
    QTest::addColumn<int>("nColonne");
    QTest::addColumn<QString>("sMessage");
    const QString sPasHexa = QStringLiteral("Le presse-papiers ne contient pas d'octets en hexadécimal.");
    QTest::newRow("texte") << "bonjour" << 1 << 1 << sPasHexa;
    QTest::newRow("vide") << "" << 1 << 1 << sPasHexa;
    QTest::newRow("chiffre impair") << "0A 0" << 1 << 1 << sPasHexa;
    // Row 7, column 3 is offset 96 + 2 = 98, so in 100 bytes there is room for 98 and 99 alone.
    // Three bytes are refused whole rather than cut to two.
    QTest::newRow("au-dela de la fin") << "01 02 03" << 7 << 3
                                       << QStringLiteral("Le presse-papiers contient 3 octets, mais 2 seulement "
                                                         "tiennent d'ici à la fin du fichier : rien n'a été collé.");
}

void TestHistorique::collage_refuse()
{
    QFETCH(QString, sTexte);
    QFETCH(int, nLigne);
    QFETCH(int, nColonne);
    QFETCH(QString, sMessage);
    Ouvre(100);
    CliqueCellule(fenetre->form.grd, nLigne, nColonne);
    joueur->Joue(QStringLiteral("colle ") + sTexte);
    QCOMPARE(fenetre->plateforme.messages.tErreurs, QStringList{sMessage});
    QCOMPARE(Differences(), QString());
    // A refused paste leaves no step either, so a later undo has nothing empty to go through.
    QCOMPARE(fenetre->form.historique->Etapes(), 0);
    // Exactly as many as fit are written.
    if (nLigne == 7) {
        // Offsets 98 and 99 are 62 and 63 in hexadecimal: filling the file to its very last byte
        // is accepted.
        joueur->Joue(QStringLiteral("colle 01 02"));
        QCOMPARE(Differences(), QStringLiteral("62=01 63=02"));
    }
}

void TestHistorique::ouvrirUnAutreFichier_videLHistorique()
{
    Ouvre(100);
    joueur->Joue(QStringLiteral("clic 1 1"));
    joueur->Joue(QStringLiteral("tape 41"));
    joueur->Joue(QStringLiteral("enreg"));
    // Typed after the save, so the document is modified when the second file is opened.
    joueur->Joue(QStringLiteral("tape 42"));
    QVERIFY(fenetre->form.historique->PeutAnnuler());
    // Queued before opening, so the refusal is ready if the unsaved 42 raises a question.
    fenetre->plateforme.messages.tReponses.push_back(Reponse::Non);
    Ouvre(50);
    QCOMPARE(fenetre->form.historique->Etapes(), 0);
    // Had an old step survived, this undo would write 41 at offset 0 of the new file, and
    // Differences, now measured against the 50 new bytes, would show it.
    joueur->Joue(QStringLiteral("z"));
    QCOMPARE(Differences(), QString());
    QVERIFY(!fenetre->form.doc.bModifie());
}

// The Q_OBJECT class is declared in a .cpp, so its moc output is included after it; the runner
// finds the test slots through it.
QTEST_MAIN(TestHistorique)
#include "test_historique_fenetre.moc"
