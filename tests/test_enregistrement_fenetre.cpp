/*
 * Drives a real window through saving, the question about unsaved changes, and the end of a
 * desktop session, and checks the document, the disk and the dialogs after each. Dialogs are
 * answered from queues in a scripted platform: a test pushes its replies first, triggers a menu
 * action, then reads which calls, questions and errors were recorded. The order of the pushes is
 * the order in which the program must ask. Expected bytes and changed offsets are kept beside the
 * document, updated with each edit and compared with it and with the saved file. The last test
 * leaves the script aside and works the Qt message box itself.
 */
#include "app/Form1.h"
#include "files/FinDeSession.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/PlateformeQt.h"
#include "tests/support/Boite.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The form in which the scripted messages record a question: title, a bar, then text. The last
// test passes the same two parts separately to the Qt box.
const QString sQuestion = QStringLiteral("Byteloupe|Voulez-vous enregistrer les modifications ?");

// The mask drops the file type from st_mode and keeps the permission bits, so a 0444 file gives
// 0444. If stat fails, the zeroed structure makes the result 0.
mode_t Droits(const QString& sChemin)
{
    struct stat etat = {};
    ::stat(QFile::encodeName(sChemin).constData(), &etat);
    return etat.st_mode & 07777;
}

// A desktop session as the close handling meets it, with scripted leave to interact.
struct SessionScriptee : SessionDeBureau
{
    bool bInteractionPermise = true;
    // Calls are counted rather than flagged, so a test also notices a session cancelled or
    // released twice.
    int nAnnulations = 0;
    int nLiberations = 0;

    bool allowsInteraction() override { return bInteractionPermise; }
    void cancel() override { ++nAnnulations; }
    void release() override { ++nLiberations; }
};

} // namespace

// QtTest runs a test once per row of the matching _data slot, with init before and cleanup after
// each row. No row therefore sees files, queued answers or a document left by another.
class TestEnregistrement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void enregistrer_sansModification_data();
    void enregistrer_sansModification();
    void premierEnregistrement_data();
    void premierEnregistrement();
    void secondEnregistrement_sansDialogue();
    void dialogueAnnule_redemande();
    void echec_data();
    void echec();
    void invite_data();
    void invite();
    void finDeSession_data();
    void finDeSession();
    void finDeSession_pendantUnDialogueModal();
    void finDeSession_pendantLaModification();
    void finDeSession_gestionnaireDeQt_data();
    void finDeSession_gestionnaireDeQt();
    void boiteDeQt_data();
    void boiteDeQt();

private:
    void Ouvre(const QString& sNom, int nTaille);
    void Modifie(std::int32_t offset, std::uint8_t b);
    void VerifieDocumentModifie();
    void VerifieEnregistre(const QString& sChemin);

    // Both raw pointers are owned here: init creates them and cleanup deletes them.
    PlateformeScriptee* plateforme = nullptr;
    Form1* form = nullptr;
    // Optional so that init can replace the directory for each row; a QTemporaryDir cannot be
    // assigned anew.
    std::optional<QTemporaryDir> dossier;
    QByteArray octetsAttendus; // the document's bytes after the edits
    // Offsets edited since init, compared directly with the document's own set. Being a set, it
    // holds an offset once however often that byte is edited.
    std::unordered_set<std::int32_t> modifs;
};

void TestEnregistrement::init()
{
    // emplace first destroys the directory of the preceding row, which removes its files, then
    // creates an empty one.
    dossier.emplace();
    QVERIFY(dossier->isValid());
    plateforme = new PlateformeScriptee;
    form = new Form1(plateforme->Interfaces());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    modifs.clear();
}

void TestEnregistrement::cleanup()
{
    // The window goes first because it was built on the interfaces of plateforme, which must
    // outlive it.
    delete form;
    delete plateforme;
}

// Opens a file of nTaille bytes counting up, through the open command.
void TestEnregistrement::Ouvre(const QString& sNom, int nTaille)
{
    // A failed check in this or another helper returns from the helper alone; the test is marked
    // as failed but its remaining lines still run.
    const QString sChemin = dossier->filePath(sNom);
    octetsAttendus = OctetsCroissants(nTaille);
    QVERIFY(EcritFichier(sChemin, octetsAttendus));
    // The answer must be queued before the trigger, since the command asks for the path while
    // trigger is running.
    plateforme->fichiers.tReponses.push_back(sChemin);
    form->mnuOuvrir->trigger();
    QCOMPARE(form->lblFichier->Caption(), sNom);
    // Forgets the open dialog just used, so that the counts in the tests start from zero calls.
    plateforme->fichiers.tAppels.clear();
}

// Changes a byte as the edit command does.
void TestEnregistrement::Modifie(std::int32_t offset, std::uint8_t b)
{
    ModifieOctet(*form, offset, b);
    // Redraws the grid so that the cell colours read later reflect the edit.
    form->AffichePage();
    // The expected copy follows each edit. The offset must lie inside the opened file, as it
    // indexes both the document and this array.
    octetsAttendus[offset] = static_cast<char>(b);
    modifs.insert(offset);
}

// The changes are all still there and still marked.
void TestEnregistrement::VerifieDocumentModifie()
{
    QVERIFY(form->doc.bModifie());
    QCOMPARE(form->doc.dicModifs, modifs);
    QCOMPARE(Octets(form->doc.tOctets), octetsAttendus);
    // Row 0 and column 0 hold no bytes, hence the two added ones: offset 5 is in row 1, column 6.
    // No page start is subtracted, so this suits offsets on a page that begins at 0.
    for (const std::int32_t o : modifs)
        QCOMPARE(form->grd->CouleurCellule(1 + o / 16, 1 + o % 16), couleurs::OctetModifie);
}

// The file holds the document and the document counts as unchanged, shown afresh.
void TestEnregistrement::VerifieEnregistre(const QString& sChemin)
{
    QCOMPARE(LitTout(sChemin), octetsAttendus);
    QVERIFY(!form->doc.bModifie());
    QVERIFY(form->doc.dicModifs.empty());
    // Goes through the byte cells of the grid and stops in a row at its first empty cell, so a
    // short last row is checked just as far as it has text.
    for (int r = 1; r < form->grd->Rows(); ++r) {
        for (int c = 1; c <= 16 && !form->grd->TexteCellule(r, c).isEmpty(); ++c)
            QCOMPARE(form->grd->CouleurCellule(r, c), couleurs::Octet);
    }
    // A save puts the selection back on the first byte. premierEnregistrement moves it away
    // beforehand, so there the check cannot pass by chance.
    QCOMPARE(form->grd->Row(), 1);
    QCOMPARE(form->grd->Col(), 1);
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("00000000"));
}

void TestEnregistrement::enregistrer_sansModification_data()
{
    QTest::addColumn<bool>("bOuvert");
    QTest::newRow("au démarrage") << false;
    QTest::newRow("après une ouverture") << true;
}

void TestEnregistrement::enregistrer_sansModification()
{
    QFETCH(bool, bOuvert);
    if (bOuvert)
        Ouvre(QStringLiteral("data.bin"), 1000);
    // The directory listing is compared before and after, which also shows up a temporary file
    // left behind.
    const QStringList tAvant = Noms(dossier->path());
    form->mnuEnregistrer->trigger();
    QVERIFY(plateforme->fichiers.tAppels.empty());
    QVERIFY(plateforme->messages.tErreurs.isEmpty());
    QCOMPARE(Noms(dossier->path()), tAvant);
    // A save with nothing to write must not settle on a path either, or a later save would skip
    // its dialog.
    QVERIFY(form->doc.sFichierEnreg.isEmpty());
}

void TestEnregistrement::premierEnregistrement_data()
{
    QTest::addColumn<QString>("sTitre");
    QTest::addColumn<int>("nTaille");
    QTest::addColumn<QString>("sCible"); // empty: over the opened file
    QTest::addColumn<int>("nAncienneCible"); // -1: the chosen file does not exist
    QTest::addColumn<QString>("sFiltre");
    // The expected filter follows the opened title's text after its last dot: archive.tar.gz gives
    // *.gz, and a title without a dot gives *.*.
    const QString sBin = QStringLiteral("Fichiers (*.bin)|*.bin");
    QTest::newRow("data.bin, nouveau fichier") << "data.bin" << 1000 << "copie.bin" << -1 << sBin;
    // With 1000 bytes written over 5000, a target that was not cut would keep 4000 old bytes at
    // its end and fail the comparison.
    QTest::newRow("cible plus longue, coupée") << "data.bin" << 1000 << "copie.bin" << 5000 << sBin;
    QTest::newRow("cible plus courte") << "data.bin" << 1000 << "copie.bin" << 10 << sBin;
    // The empty target selects the opened file itself, and 0 keeps the test from filling it with
    // other bytes first.
    QTest::newRow("sur le fichier ouvert") << "data.bin" << 1000 << "" << 0 << sBin;
    QTest::newRow("un octet") << "data.bin" << 1 << "copie.bin" << -1 << sBin;
    QTest::newRow("titre sans point") << "Makefile" << 300 << "copie" << -1 << "Fichiers (*.*)|*.*";
    QTest::newRow("titre à deux points") << "archive.tar.gz" << 300 << "copie.gz" << -1 << "Fichiers (*.gz)|*.gz";
}

void TestEnregistrement::premierEnregistrement()
{
    QFETCH(QString, sTitre);
    QFETCH(int, nTaille);
    QFETCH(QString, sCible);
    QFETCH(int, nAncienneCible);
    QFETCH(QString, sFiltre);
    Ouvre(sTitre, nTaille);
    const QString sChemin = dossier->filePath(sCible.isEmpty() ? sTitre : sCible);
    if (nAncienneCible > 0)
        QVERIFY(EcritFichier(sChemin, QByteArray(nAncienneCible, 'x')));
    Modifie(0, 0xAB);
    if (nTaille > 1) {
        // Picks the last byte, but no further than offset 255: a file of 1000 or 300 bytes is
        // edited at 255. A one-byte file skips this, as its last byte is the one already changed.
        Modifie(nTaille - 1 < 255 ? nTaille - 1 : 255, 0x00);
        // Moves the selection off the first cell, so that VerifieEnregistre can see the save bring
        // it back.
        form->grd->setRow(form->grd->Rows() - 1);
        form->grd->setCol(2);
    }
    // Taken after the edits and compared after the save, which must leave the size shown as it
    // was.
    const QString sTaille = form->lblTaille->Caption();

    plateforme->fichiers.tReponses.push_back(sChemin);
    form->mnuEnregistrer->trigger();

    // Checked before front() is used, which is undefined on an empty container.
    QCOMPARE(plateforme->fichiers.tAppels.size(), size_t(1));
    const auto& appel = plateforme->fichiers.tAppels.front();
    QVERIFY(appel.bEnregistrement);
    QCOMPARE(appel.demande.sTitre, QStringLiteral("Enregistrer"));
    QCOMPARE(appel.demande.sFiltre, sFiltre);
    QCOMPARE(appel.demande.nFlags, 0x80006);
    QVERIFY(appel.demande.sNomInitial.isEmpty());
    QVERIFY(plateforme->messages.tErreurs.isEmpty());
    VerifieEnregistre(sChemin);
    // The document remembers where it was saved, while the label goes on showing the title of the
    // file that was opened.
    QCOMPARE(form->doc.sFichierEnreg, sChemin);
    QCOMPARE(form->lblFichier->Caption(), sTitre);
    QCOMPARE(form->lblTaille->Caption(), sTaille);
    // When saving elsewhere, the opened file must keep its first bytes. They are generated again
    // here because octetsAttendus already contains the edits.
    if (!sCible.isEmpty())
        QCOMPARE(LitTout(dossier->filePath(sTitre)), OctetsCroissants(nTaille));
}

void TestEnregistrement::secondEnregistrement_sansDialogue()
{
    Ouvre(QStringLiteral("data.bin"), 1000);
    Modifie(5, 0x11);
    const QString sChemin = dossier->filePath(QStringLiteral("copie.bin"));
    // A single answer serves two saves: the second must reuse the remembered path, so the number
    // of dialogs stays at one.
    plateforme->fichiers.tReponses.push_back(sChemin);
    form->mnuEnregistrer->trigger();
    Modifie(700, 0x22);
    form->mnuEnregistrer->trigger();
    QCOMPARE(plateforme->fichiers.tAppels.size(), size_t(1));
    VerifieEnregistre(sChemin);
}

void TestEnregistrement::dialogueAnnule_redemande()
{
    Ouvre(QStringLiteral("data.bin"), 1000);
    Modifie(5, 0x11);
    const QStringList tAvant = Noms(dossier->path());
    // No answer is queued, and the test relies on the dialog then ending as cancelled. Nothing is
    // written and no path is kept, which is why the second save asks again and the count reaches
    // two.
    form->mnuEnregistrer->trigger();
    QCOMPARE(Noms(dossier->path()), tAvant);
    VerifieDocumentModifie();
    QVERIFY(form->doc.sFichierEnreg.isEmpty());
    QVERIFY(plateforme->messages.tErreurs.isEmpty());
    form->mnuEnregistrer->trigger();
    QCOMPARE(plateforme->fichiers.tAppels.size(), size_t(2));
}

void TestEnregistrement::echec_data()
{
    QTest::addColumn<QString>("sCas");
    QTest::addColumn<QString>("sNom");
    QTest::addColumn<QString>("sRaison");
    // Tells whether the chosen path stays with the document after the failure, which decides if
    // the next save opens a dialog.
    QTest::addColumn<bool>("bCheminGarde");
    QTest::newRow("fichier en lecture seule") << "lecture seule" << "cible.bin" << "fichier en lecture seule" << true;
    QTest::newRow("dossier absent") << "absent" << "cible.bin" << "dossier introuvable" << true;
#ifndef Q_OS_WIN
    // Windows names are UTF-16: every one is representable.
    QTest::newRow("nom non représentable")
        << "représentable" << QStringLiteral("d%1ta.bin").arg(QChar(QChar::ReplacementCharacter))
        << "nom de fichier non représentable" << false;
#endif
}

void TestEnregistrement::echec()
{
    QFETCH(QString, sCas);
    QFETCH(QString, sNom);
    QFETCH(QString, sRaison);
    QFETCH(bool, bCheminGarde);
    Ouvre(QStringLiteral("data.bin"), 1000);
    Modifie(5, 0x11);
    // The folder "absent" is never created, so the write has nowhere to go. The expected message
    // names just the file, without this folder.
    const QString sChemin = dossier->filePath(sCas == u"absent" ? QStringLiteral("absent/") + sNom : sNom);
    // The last 2000 of 3000 bytes: longer than the 1000-byte document and starting at another
    // point of the run, so a partial write or a cut shows up.
    const QByteArray octetsCible = OctetsCroissants(3000).right(2000);
#ifndef Q_OS_WIN
    // A name that is not valid UTF-8, which Qt reads as the path the dialog answers.
    if (sCas == u"représentable")
        QCOMPARE(::close(::open((QFile::encodeName(dossier->path()) + "/d\xffta.bin").constData(), O_CREAT | O_WRONLY, 0644)),
                 0);
#endif
    if (sCas == u"lecture seule") {
        QVERIFY(EcritFichier(sChemin, octetsCible));
        QCOMPARE(::chmod(QFile::encodeName(sChemin).constData(), 0444), 0);
    }
    // Listed after the case has been set up, so the prepared files belong to the state that the
    // failure must preserve.
    const QStringList tAvant = Noms(dossier->path());
    plateforme->fichiers.tReponses.push_back(sChemin);
    form->mnuEnregistrer->trigger();

    const QString sMessage = QStringLiteral("Impossible d'enregistrer « %1 » : %2.").arg(sNom, sRaison);
    QCOMPARE(plateforme->messages.tErreurs, QStringList{sMessage});
    QCOMPARE(Noms(dossier->path()), tAvant);
    if (sCas == u"lecture seule") {
        QCOMPARE(LitTout(sChemin), octetsCible);
        // Saving must not lift the protection in order to write: the mode has to be 0444 still.
        QCOMPARE(Droits(sChemin), mode_t(0444));
    }
    VerifieDocumentModifie();
    QCOMPARE(form->doc.sFichierEnreg, bCheminGarde ? sChemin : QString());

    // The next save tries the same path again without a dialog, or asks anew.
    form->mnuEnregistrer->trigger();
    // With the path kept, the second save fails again without asking: one dialog, two errors.
    // Otherwise it opens a second dialog, finds no answer left and ends as cancelled: two dialogs,
    // one error.
    QCOMPARE(plateforme->fichiers.tAppels.size(), size_t(bCheminGarde ? 1 : 2));
    QCOMPARE(plateforme->messages.tErreurs.size(), bCheminGarde ? 2 : 1);
}

void TestEnregistrement::invite_data()
{
    // sEnregistrement: how the save after Oui goes: "fait", "annulé" in its dialog,
    // "échec" on a read-only file. sOuverture: the open dialog's answer afterwards,
    // "autre" file or "annulé".
    QTest::addColumn<bool>("bFermeture");
    QTest::addColumn<bool>("bModifie");
    QTest::addColumn<Reponse>("reponse");
    QTest::addColumn<QString>("sEnregistrement");
    QTest::addColumn<QString>("sOuverture");
    // True when the close or the open must be given up, leaving the window and the changed
    // document as they were.
    QTest::addColumn<bool>("bArret");
    // Closing and opening ask the same question, so they share the rows. The two rows added for
    // opening cover a dialog that closing does not have.
    for (const bool bFermeture : {true, false}) {
        const QString sAvant = bFermeture ? QStringLiteral("fermeture") : QStringLiteral("ouverture");
        const auto rangee = [&sAvant](const char* cas) -> QTestData& {
            return QTest::newRow(qPrintable(sAvant + QStringLiteral(", ") + QString::fromUtf8(cas)));
        };
        // What follows when the command may go on: closing opens no further dialog, opening goes
        // on to the other file.
        const QString sSuite = bFermeture ? QString() : QStringLiteral("autre");
        // The answer is Annuler although no question is expected: if one were asked by mistake,
        // the command would stop and the row would fail.
        rangee("sans modification") << bFermeture << false << Reponse::Annuler << "" << sSuite << false;
        rangee("Annuler") << bFermeture << true << Reponse::Annuler << "" << "" << true;
        rangee("Non") << bFermeture << true << Reponse::Non << "" << sSuite << false;
        rangee("Oui, enregistré") << bFermeture << true << Reponse::Oui << "fait" << sSuite << false;
        rangee("Oui, dialogue annulé") << bFermeture << true << Reponse::Oui << "annulé" << "" << true;
        rangee("Oui, écriture échouée") << bFermeture << true << Reponse::Oui << "échec" << "" << true;
        if (!bFermeture) {
            rangee("Non, ouverture annulée") << false << true << Reponse::Non << "" << "annulé" << false;
            rangee("Oui, enregistré, ouverture annulée") << false << true << Reponse::Oui << "fait" << "annulé" << false;
        }
    }
}

void TestEnregistrement::invite()
{
    QFETCH(bool, bFermeture);
    QFETCH(bool, bModifie);
    QFETCH(Reponse, reponse);
    QFETCH(QString, sEnregistrement);
    QFETCH(QString, sOuverture);
    QFETCH(bool, bArret);
    Ouvre(QStringLiteral("data.bin"), 1000);
    if (bModifie)
        Modifie(5, 0x11);
    plateforme->messages.tReponses.push_back(reponse);
    const QString sCopie = dossier->filePath(QStringLiteral("copie.bin"));
    const QString sLectureSeule = dossier->filePath(QStringLiteral("lecture-seule.bin"));
    QVERIFY(EcritFichier(sLectureSeule, "ancien"));
    QCOMPARE(::chmod(QFile::encodeName(sLectureSeule).constData(), 0444), 0);
    // The save dialog comes before the open dialog and both take from the same queue, so its
    // answer must be pushed first. An empty optional stands for a cancelled dialog.
    if (!sEnregistrement.isEmpty())
        plateforme->fichiers.tReponses.push_back(sEnregistrement == u"fait"    ? std::optional(sCopie)
                                                 : sEnregistrement == u"échec" ? std::optional(sLectureSeule)
                                                                               : std::nullopt);
    const QString sAutre = dossier->filePath(QStringLiteral("autre.bin"));
    QVERIFY(EcritFichier(sAutre, QByteArray(300, 'z')));
    // Rows that stop push a cancelled answer here too. It stays unused, since the open dialog must
    // not be reached, as the dialog count below confirms.
    if (!bFermeture)
        plateforme->fichiers.tReponses.push_back(sOuverture == u"autre" ? std::optional(sAutre) : std::nullopt);

    // The tests read 0 from DansLaBoucle as the program having ended and 2 as it still running.
    // Opening needs no such loop, so its result is fixed at 0.
    const int nFin = bFermeture ? DansLaBoucle([this] { form->mnuQuitter->trigger(); }) : 0;
    if (!bFermeture)
        form->mnuOuvrir->trigger();

    QCOMPARE(plateforme->messages.tQuestions, bModifie ? QStringList{sQuestion} : QStringList());
    QCOMPARE(plateforme->messages.tErreurs.size(), sEnregistrement == u"échec" ? 1 : 0);
    QCOMPARE(LitTout(sLectureSeule), QByteArray("ancien"));
    QCOMPARE(QFile::exists(sCopie), sEnregistrement == u"fait");
    if (sEnregistrement == u"fait")
        QCOMPARE(LitTout(sCopie), octetsAttendus);
    // One dialog for a save after Oui, one for an opening that goes ahead. Opening with "fait"
    // gives 1 + 1 = 2; closing with "fait" gives 1 + 0 = 1.
    const size_t nDialoguesOuverture = bFermeture || bArret ? 0 : 1;
    QCOMPARE(plateforme->fichiers.tAppels.size(), size_t(sEnregistrement.isEmpty() ? 0 : 1) + nDialoguesOuverture);
    // Giving up, whether by Annuler, a cancelled save dialog or a failed write, must lose nothing:
    // same title, same bytes, same marks.
    if (bArret) {
        QCOMPARE(nFin, bFermeture ? 2 : 0);
        QVERIFY(form->isVisible());
        QCOMPARE(form->lblFichier->Caption(), QStringLiteral("data.bin"));
        VerifieDocumentModifie();
    } else if (bFermeture) {
        QCOMPARE(nFin, 0);
        QVERIFY(!form->isVisible());
    } else if (sOuverture == u"autre") {
        QCOMPARE(form->lblFichier->Caption(), QStringLiteral("autre.bin"));
        QCOMPARE(form->doc.tOctets.Taille(), 300);
        QVERIFY(!form->doc.bModifie());
    } else if (sEnregistrement == u"fait") {
        QCOMPARE(form->lblFichier->Caption(), QStringLiteral("data.bin"));
        VerifieEnregistre(sCopie);
    } else {
        QCOMPARE(form->lblFichier->Caption(), QStringLiteral("data.bin"));
        // Answering Non does not discard the changes by itself. If the open dialog is then
        // cancelled, they are all still in the document.
        VerifieDocumentModifie();
    }
}

void TestEnregistrement::finDeSession_data()
{
    QTest::addColumn<bool>("bModifie");
    QTest::addColumn<bool>("bInteractionPermise");
    QTest::addColumn<Reponse>("reponse");
    QTest::addColumn<bool>("bDialogueAnnule");
    QTest::addColumn<bool>("bQuestion");
    QTest::addColumn<bool>("bAnnulee"); // the logout is cancelled
    QTest::addColumn<bool>("bFin");
    // Interaction is refused here, yet the program must end: with nothing to save, it has no need
    // to ask.
    QTest::newRow("sans modification") << false << false << Reponse::Annuler << false << false << false << true;
    QTest::newRow("Annuler") << true << true << Reponse::Annuler << false << true << true << false;
    QTest::newRow("Non") << true << true << Reponse::Non << false << true << false << true;
    QTest::newRow("Oui, enregistré") << true << true << Reponse::Oui << false << true << false << true;
    QTest::newRow("Oui, dialogue annulé") << true << true << Reponse::Oui << true << true << true << false;
    // With changes but no leave to ask, the program neither cancels the logout nor releases the
    // session. It stays open with its document intact.
    QTest::newRow("interaction refusée") << true << false << Reponse::Non << false << false << false << false;
}

void TestEnregistrement::finDeSession()
{
    QFETCH(bool, bModifie);
    QFETCH(bool, bInteractionPermise);
    QFETCH(Reponse, reponse);
    QFETCH(bool, bDialogueAnnule);
    QFETCH(bool, bQuestion);
    QFETCH(bool, bAnnulee);
    QFETCH(bool, bFin);
    Ouvre(QStringLiteral("data.bin"), 1000);
    if (bModifie)
        Modifie(5, 0x11);
    plateforme->messages.tReponses.push_back(reponse);
    const QString sCopie = dossier->filePath(QStringLiteral("copie.bin"));
    // Pushed in each row, though just the rows answering Oui open the save dialog and use it.
    plateforme->fichiers.tReponses.push_back(bDialogueAnnule ? std::nullopt : std::optional(sCopie));
    SessionScriptee session;
    session.bInteractionPermise = bInteractionPermise;

    // session is captured by reference and lives on this stack frame, so it outlasts the loop in
    // which the window answers it.
    QCOMPARE(DansLaBoucle([&] { form->RepondFinDeSession(session); }), bFin ? 0 : 2);
    QCOMPARE(plateforme->messages.tQuestions, bQuestion ? QStringList{sQuestion} : QStringList());
    QCOMPARE(session.nAnnulations, bAnnulee ? 1 : 0);
    QCOMPARE(session.nLiberations, bFin ? 1 : 0);
    // Rows without a save read a file that was never created and count on LitTout returning empty
    // bytes for it.
    QCOMPARE(LitTout(sCopie), reponse == Reponse::Oui && !bDialogueAnnule ? octetsAttendus : QByteArray());
    if (!bFin && bModifie)
        VerifieDocumentModifie();
}

void TestEnregistrement::finDeSession_pendantUnDialogueModal()
{
    // The end leaves the dialog's loop too; the command behind it goes on and must
    // still find the document, as the edit command does after its dialog.
    Ouvre(QStringLiteral("data.bin"), 1000);
    SessionScriptee session;
    // Set after exec returns, which proves that the end of the session closed the modal dialog and
    // did not leave its loop running.
    bool bDialogueTermine = false;
    const int nFin = DansLaBoucle([&] {
        QDialog dialogue(form);
        // Must be armed before exec, which blocks: the timer then fires inside the dialog's own
        // loop, where a logout would find it.
        QTimer::singleShot(0, &dialogue, [&] { form->RepondFinDeSession(session); });
        dialogue.exec();
        bDialogueTermine = true;
        // Offset 999 is the last of the 1000 bytes. The write works just if the document has not
        // been emptied while the program was ending.
        ModifieOctet(*form, 999, 0x42);
    });
    QCOMPARE(nFin, 0);
    QVERIFY(bDialogueTermine);
    QCOMPARE(form->doc.tOctets.Taille(), 1000);
    QCOMPARE(form->doc.tOctets[999], std::uint8_t(0x42));
}

void TestEnregistrement::finDeSession_pendantLaModification()
{
    // The end takes the new-value dialog down without its close command, so it hands
    // nothing back: a value left by an earlier edit must not land on this byte.
    Ouvre(QStringLiteral("data.bin"), 1000);
    const std::uint8_t avant = form->doc.tOctets[0];
    // Stands for the value left by an earlier edit. If the command took it despite the dialog
    // being taken down, byte 0 would become 0x99.
    form->edition->sHexa = QStringLiteral("99");
    SessionScriptee session;
    const int nFin = DansLaBoucle([&] {
        // Queued ahead of ModifieValeur so that it fires while that command waits in its dialog.
        QTimer::singleShot(0, form, [&] { form->RepondFinDeSession(session); });
        form->ModifieValeur();
    });
    QCOMPARE(nFin, 0);
    QCOMPARE(form->doc.tOctets[0], avant);
    QVERIFY(form->doc.dicModifs.empty());
    QVERIFY(!form->doc.bModifie());
}

void TestEnregistrement::finDeSession_gestionnaireDeQt_data()
{
    // The offscreen platform's session never lets a program interact.
    QTest::addColumn<bool>("bModifie");
    QTest::newRow("sans modification, le programme se termine") << false;
    QTest::newRow("modifié, rien ne peut être demandé") << true;
}

void TestEnregistrement::finDeSession_gestionnaireDeQt()
{
    QFETCH(bool, bModifie);
    // The session manager that Qt creates is a child of the application object and is looked up
    // there, since this test uses the real one in place of SessionScriptee.
    auto* session = qApp->findChild<QSessionManager*>();
    QVERIFY(session);
    // The skip leaves out offscreen on purpose: there, a session that allowed interaction would
    // have to fail the check below.
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && session->allowsInteraction())
        QSKIP("La session de cette plateforme laisse toujours demander (Windows hors d'une vraie fin de session).");
    QVERIFY(!session->allowsInteraction());
    Ouvre(QStringLiteral("data.bin"), 1000);
    if (bModifie)
        Modifie(5, 0x11);
    // Emits the signal that Qt sends when a session ends, so the path from the application to the
    // window is exercised as well as the reply. A changed document keeps the program running (2),
    // an unchanged one lets it end (0).
    QCOMPARE(DansLaBoucle([session] { Q_EMIT qApp->commitDataRequest(*session); }), bModifie ? 2 : 0);
    QVERIFY(plateforme->messages.tQuestions.isEmpty());
    if (bModifie)
        VerifieDocumentModifie();
}

void TestEnregistrement::boiteDeQt_data()
{
    // The name of what is done to the box: one of its buttons, a key, or its close control. Escape
    // and closing must both count as Annuler, so that leaving the box never discards changes.
    QTest::addColumn<QString>("sGeste");
    QTest::addColumn<Reponse>("attendue");
    QTest::newRow("Oui") << "Oui" << Reponse::Oui;
    QTest::newRow("Non") << "Non" << Reponse::Non;
    QTest::newRow("Annuler") << "Annuler" << Reponse::Annuler;
    QTest::newRow("Entrée, le bouton par défaut") << "Entrée" << Reponse::Oui;
    QTest::newRow("Échap") << "Échap" << Reponse::Annuler;
    QTest::newRow("case de fermeture") << "fermeture" << Reponse::Annuler;
}

void TestEnregistrement::boiteDeQt()
{
    QFETCH(QString, sGeste);
    QFETCH(Reponse, attendue);
    BoiteVue vue;
    // Armed before the call, because DemandeOuiNonAnnuler does not return until the box is
    // answered. What the gesture sees of the box is left in vue.
    ArmeGeste(sGeste, vue);
    BoiteMessageQt boite;
    const Reponse reponse = boite.DemandeOuiNonAnnuler(form, QStringLiteral("Voulez-vous enregistrer les modifications ?"),
                                                       QStringLiteral("Byteloupe"));
    // Comes first because the other fields mean something just when the box was really seen.
    QVERIFY(vue.bVue);
    QCOMPARE(vue.icone, QMessageBox::Question);
    QCOMPARE(vue.sTitre, QStringLiteral("Byteloupe"));
    QCOMPARE(vue.sTexte, QStringLiteral("Voulez-vous enregistrer les modifications ?"));
    QCOMPARE(vue.boutons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(vue.parDefaut, QMessageBox::Yes);
    QCOMPARE(reponse, attendue);
}

// QTEST_MAIN supplies main and the application object. The class with Q_OBJECT is defined in this
// source file, so its moc output has to be included here, after the definition.
QTEST_MAIN(TestEnregistrement)
#include "test_enregistrement_fenetre.moc"
