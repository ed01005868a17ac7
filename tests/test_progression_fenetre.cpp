/*
 * Drives long opens and saves through the real window and checks what the progress dialog shows,
 * what a cancel leaves behind, and what happens when no cancel is offered. A command blocks until
 * it ends, so a test queues the scripted answers, sets the delay to zero and arms the driver
 * before triggering it; the driver's timer then runs inside the command and records the dialog for
 * the checks that follow. The expected bytes are kept beside the document and changed in step with
 * it, so that files and memory can be compared whole.
 */
#include "app/Form1.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "platform/Progression.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_set>

namespace {

// Three blocks of reading or writing: a cancel after the first one stops the work midway.
constexpr int nGrand = 9 * 1024 * 1024;

// Watches the progress dialogs of the commands: every one that shows is counted, and one
// armed before a command is read, and its « Annuler » clicked if asked, as soon as the
// work hands events over with the dialog up.
class PiloteProgression : public QObject
{
public:
    // The filter sits on the application, so dialogs created deep inside a command are seen
    // without a pointer to them. Qt drops it when this object is destroyed.
    PiloteProgression() { qApp->installEventFilter(this); }

    // Call this before the command: the zero timer can fire only once the command processes
    // events. It fires a single time, so a second command needs a second call. If no progress
    // dialog is the active modal widget at that moment, the fields keep their former values.
    void Arme(bool bAnnule)
    {
        QTimer::singleShot(0, this, [this, bAnnule] {
            auto* dialogue = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!dialogue)
                return;
            sTexte = dialogue->labelText();
            sTitre = dialogue->windowTitle();
            bFenetreModale = dialogue->windowModality() == Qt::WindowModal;
            parent = dialogue->parentWidget();
            // Null when the dialog offers no cancel; sBouton is then empty, which
            // surPlace_sansAnnuler expects.
            auto* annuler = dialogue->findChild<QPushButton*>();
            sBouton = annuler ? annuler->text() : QString();
            if (bAnnule && annuler)
                QTest::mouseClick(annuler, Qt::LeftButton);
            // Without the button, the other ways a user closes a dialog.
            if (bAnnule && !annuler) {
                QTest::keyClick(dialogue, Qt::Key_Escape);
                dialogue->close();
                // Read while the command is still at work, since the dialog does not outlast it.
                bResteVisible = dialogue->isVisible();
            }
        });
    }

    // Adds up over the driver's life, so a test that watches a second command sets it back to zero
    // before VerifieDialogue asks for exactly 1.
    int nMontres = 0;
    QString sTexte;
    QString sTitre;
    QString sBouton;
    bool bFenetreModale = false;
    bool bResteVisible = false;
    // The recorded dialog's parent widget. It hides QObject::parent(), which would give this
    // driver's own parent.
    QWidget* parent = nullptr;

protected:
    // Counts, then lets the event go on to its target. A dialog hidden and shown again counts
    // twice, which is how a test notices one that comes back.
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<QProgressDialog*>(objet))
            ++nMontres;
        return QObject::eventFilter(objet, e);
    }
};

} // namespace

// The progress dialog of long opens and saves, and its « Annuler », which must leave the
// document, and on a save the old file, exactly as they were.
class TestProgression : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void lectureAnnulee_rienNeChange();
    void annulee_leDialogueNeRevientPas();
    void enregistrementAnnule_ancienFichierIntact_data();
    void enregistrementAnnule_ancienFichierIntact();
    void enregistrementAnnuleApresOui_arrete_data();
    void enregistrementAnnuleApresOui_arrete();
    void sansAnnulation_toutSeFait();
    void surPlace_sansAnnuler();
    void petitFichier_sansDialogue();

private:
    QString Chemin(const QString& sNom) const { return fenetre->dossier.filePath(sNom); }
    // Opens a file of nTaille bytes counting up, with no dialog to show.
    QString Ouvre(const QString& sNom, int nTaille);
    // Changes a byte as the edit command does.
    void Modifie(std::int32_t offset);
    void VerifieDocumentModifie(const QString& sTitre);
    void VerifieDialogue(const QString& sTexte);

    // Owns the window and the scripted platform. The pointers form and plateforme lead into it and
    // hold only from init() to cleanup().
    std::unique_ptr<FenetreDeTest> fenetre;
    std::unique_ptr<PiloteProgression> pilote;
    Form1* form = nullptr;
    PlateformeScriptee* plateforme = nullptr;
    // What the document should contain: replaced whole by Ouvre, then changed by Modifie at the
    // same offset as the document.
    QByteArray octetsAttendus;
};

void TestProgression::init()
{
    fenetre = std::make_unique<FenetreDeTest>();
    form = &fenetre->form;
    plateforme = &fenetre->plateforme;
    pilote = std::make_unique<PiloteProgression>();
    QVERIFY(fenetre->Prete());
}

void TestProgression::cleanup()
{
    // The driver goes first, taking its filter and any pending timer with it before the window is
    // torn down.
    pilote.reset();
    fenetre.reset();
}

// An empty result means that the file could not be written or that the window's label does not
// show its name after the open, so callers test isEmpty().
QString TestProgression::Ouvre(const QString& sNom, int nTaille)
{
    const QString sChemin = Chemin(sNom);
    octetsAttendus = OctetsCroissants(nTaille);
    if (!EcritFichier(sChemin, octetsAttendus))
        return {};
    OuvreParLeMenu(*form, *plateforme, sChemin);
    return form->lblFichier->Caption() == sNom ? sChemin : QString();
}

void TestProgression::Modifie(std::int32_t offset)
{
    ModifieOctet(*form, offset, 0xAB);
    // Redraws the page so that the changed byte's colour can be read from the grid.
    form->AffichePage();
    octetsAttendus[offset] = char(0xAB);
}

// Fits only a document whose single change is Modifie(5), with the first page on show: offset 5 is
// then the cell at row 1, column 6. A failed QCOMPARE leaves this helper alone; the calling test
// is marked as failed but runs on.
void TestProgression::VerifieDocumentModifie(const QString& sTitre)
{
    QCOMPARE(form->lblFichier->Caption(), sTitre);
    QVERIFY(form->doc.bModifie());
    QCOMPARE(form->doc.dicModifs, (std::unordered_set<std::int32_t>{5}));
    QCOMPARE(Octets(form->doc.tOctets), octetsAttendus);
    QCOMPARE(form->grd->CouleurCellule(1, 6), couleurs::OctetModifie);
}

// Expects one dialog since the driver was created or its count reset, so an earlier open in the
// same test must not have shown any. The last check wants the dialog destroyed, not merely hidden.
void TestProgression::VerifieDialogue(const QString& sTexte)
{
    QCOMPARE(pilote->nMontres, 1);
    QCOMPARE(pilote->sTexte, sTexte);
    QCOMPARE(pilote->sTitre, QStringLiteral("Byteloupe"));
    QCOMPARE(pilote->sBouton, QStringLiteral("Annuler"));
    QVERIFY(pilote->bFenetreModale);
    QCOMPARE(pilote->parent, form);
    QVERIFY(form->findChildren<QProgressDialog*>().isEmpty());
}

void TestProgression::lectureAnnulee_rienNeChange()
{
    QVERIFY(!Ouvre(QStringLiteral("data.bin"), 1000).isEmpty());
    Modifie(5);
    // A later page and a cell away from the start: a view reset by the cancelled open would show
    // up in the comparison.
    form->cbo->setListIndex(2);
    CliqueCellule(form->grd, 3, 7);
    const QStringList tAvant = EtatDuDocument(*form);
    const QString sGrand = Chemin(QStringLiteral("gros.bin"));
    QVERIFY(EcritFichier(sGrand, OctetsCroissants(nGrand)));
    // Non declines to save the change made above, which lets the open go on to its reading.
    plateforme->messages.tReponses.push_back(Reponse::Non);

    form->nDelaiProgression = 0;
    pilote->Arme(true);
    OuvreParLeMenu(*form, *plateforme, sGrand);

    VerifieDialogue(QStringLiteral("Lecture de « gros.bin »…"));
    QCOMPARE(EtatDuDocument(*form), tAvant);
    QVERIFY(plateforme->messages.tErreurs.isEmpty());
    // A cancelled read must also close the big file and take back the wait cursor.
    QCOMPARE(DescripteursOuverts(sGrand), 0);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The reading threads end the blocks they are in before they stop, and the work reports
// meanwhile: the dialog that « Annuler » took away stays away, and every answer is the
// cancel.
void TestProgression::annulee_leDialogueNeRevientPas()
{
    // With a delay of 0 the first Avance already shows the dialog.
    Progression progression(form, QStringLiteral("Lecture de « gros.bin »…"), 0);
    QVERIFY(progression.Avance(0, 100));
    auto* dialogue = form->findChild<QProgressDialog*>();
    QVERIFY(dialogue && dialogue->isVisible());
    QTest::mouseClick(dialogue->findChild<QPushButton*>(), Qt::LeftButton);
    // The full 100 out of 100 is included: even a report of finished work gets the cancel for an
    // answer.
    for (const int n : {0, 10, 50, 100}) {
        QVERIFY(!progression.Avance(n, 100));
        QVERIFY(!dialogue->isVisible());
        QCOMPARE(pilote->nMontres, 1);
    }
    QVERIFY(progression.Annulee());
}

void TestProgression::enregistrementAnnule_ancienFichierIntact_data()
{
    // sCible: the file chosen in the save dialog; "" for the file that was opened.
    // nAncienne: the chosen file's length before, -1 when it does not exist.
    QTest::addColumn<QString>("sCible");
    QTest::addColumn<int>("nAncienne");
    // Only the sign of nAncienne counts in this row, since the file is already there from the
    // open.
    QTest::newRow("sur le fichier ouvert") << "" << nGrand;
    QTest::newRow("nouveau fichier") << "copie.bin" << -1;
    QTest::newRow("fichier existant") << "copie.bin" << 5000;
}

void TestProgression::enregistrementAnnule_ancienFichierIntact()
{
    QFETCH(QString, sCible);
    QFETCH(int, nAncienne);
    const QString sOuvert = Ouvre(QStringLiteral("gros.bin"), nGrand);
    QVERIFY(!sOuvert.isEmpty());
    Modifie(5);
    const QString sChemin = sCible.isEmpty() ? sOuvert : Chemin(sCible);
    if (!sCible.isEmpty() && nAncienne >= 0)
        QVERIFY(EcritFichier(sChemin, QByteArray(nAncienne, 'x')));
    // Both snapshots come after the setup and before the save. A temporary file left by the cancel
    // would change the list of names.
    const QByteArray ancien = LitTout(sChemin);
    const QStringList tNoms = Noms(fenetre->dossier.path());

    // Set only now, so that the open above ran with the normal delay and added no dialog to the
    // count.
    form->nDelaiProgression = 0;
    plateforme->fichiers.tReponses.push_back(sChemin);
    pilote->Arme(true);
    form->mnuEnregistrer->trigger();

    VerifieDialogue(QStringLiteral("Enregistrement de « %1 »…").arg(QFileInfo(sChemin).fileName()));
    QVERIFY(plateforme->messages.tErreurs.isEmpty());
    QCOMPARE(Noms(fenetre->dossier.path()), tNoms);
    QCOMPARE(QFile::exists(sChemin), nAncienne >= 0);
    QCOMPARE(LitTout(sChemin), ancien);
    VerifieDocumentModifie(QStringLiteral("gros.bin"));

    // The path stays chosen: the next save writes there without asking.
    pilote->Arme(false);
    form->mnuEnregistrer->trigger();
    // One call for the open and one for the first save; a third would mean that the second save
    // asked for a path again.
    QCOMPARE(plateforme->fichiers.tAppels.size(), size_t(2));
    QCOMPARE(LitTout(sChemin), octetsAttendus);
    QVERIFY(!form->doc.bModifie());
}

void TestProgression::enregistrementAnnuleApresOui_arrete_data()
{
    QTest::addColumn<bool>("bFermeture");
    QTest::newRow("avant une ouverture") << false;
    QTest::newRow("avant la fermeture") << true;
}

// Oui to the question on unsaved changes starts a save, and cancelling that save must also stop
// the open or the close that raised the question.
void TestProgression::enregistrementAnnuleApresOui_arrete()
{
    QFETCH(bool, bFermeture);
    QVERIFY(!Ouvre(QStringLiteral("gros.bin"), nGrand).isEmpty());
    Modifie(5);
    const QString sCopie = Chemin(QStringLiteral("copie.bin"));
    const QString sAutre = Chemin(QStringLiteral("autre.bin"));
    QVERIFY(EcritFichier(sAutre, QByteArray(300, 'z')));
    plateforme->fichiers.tAppels.clear();
    plateforme->messages.tReponses.push_back(Reponse::Oui);
    plateforme->fichiers.tReponses.push_back(sCopie);
    plateforme->fichiers.tReponses.push_back(sAutre);

    form->nDelaiProgression = 0;
    pilote->Arme(true);
    if (bFermeture)
        QVERIFY(!form->close());
    else
        form->mnuOuvrir->trigger();

    QCOMPARE(pilote->nMontres, 1);
    // The only call is the save dialog. In the open row, sAutre stays queued because the open
    // never gets as far as asking for a file.
    QCOMPARE(plateforme->fichiers.tAppels.size(), size_t(1));
    QVERIFY(plateforme->fichiers.tAppels.front().bEnregistrement);
    QVERIFY(!QFile::exists(sCopie));
    QVERIFY(plateforme->messages.tErreurs.isEmpty());
    QVERIFY(form->isVisible());
    VerifieDocumentModifie(QStringLiteral("gros.bin"));
}

void TestProgression::sansAnnulation_toutSeFait()
{
    // Here the delay is zero before the open, because the reading dialog is itself under test.
    form->nDelaiProgression = 0;
    pilote->Arme(false);
    QVERIFY(!Ouvre(QStringLiteral("gros.bin"), nGrand).isEmpty());
    VerifieDialogue(QStringLiteral("Lecture de « gros.bin »…"));
    QCOMPARE(Octets(form->doc.tOctets), octetsAttendus);
    // A page holds 256 bytes: 9437184 / 256 = 36864 entries in the list.
    QCOMPARE(form->cbo->count(), nGrand / 256);

    Modifie(5);
    const QString sCopie = Chemin(QStringLiteral("copie.bin"));
    plateforme->fichiers.tReponses.push_back(sCopie);
    pilote->nMontres = 0;
    pilote->Arme(false);
    form->mnuEnregistrer->trigger();
    VerifieDialogue(QStringLiteral("Enregistrement de « copie.bin »…"));
    QCOMPARE(LitTout(sCopie), octetsAttendus);
    QVERIFY(!form->doc.bModifie());
    QVERIFY(form->doc.dicModifs.empty());
}

void TestProgression::surPlace_sansAnnuler()
{
    // A second name keeps the file in place; another program's write makes the save
    // rewrite it whole, under a dialog that no longer offers to cancel.
    const QString sOuvert = Ouvre(QStringLiteral("gros.bin"), nGrand);
    QVERIFY(!sOuvert.isEmpty());
    const QString sAutreNom = Chemin(QStringLiteral("autre-nom.bin"));
    std::error_code erreur;
    std::filesystem::create_hard_link(sOuvert.toStdU16String(), sAutreNom.toStdU16String(), erreur);
    QVERIFY2(!erreur, erreur.message().c_str());
    Modifie(5);
    {
        // The inner block closes the file, and so flushes the five bytes to disk, before the save
        // looks at it.
        QFile fichier(sOuvert);
        QVERIFY(fichier.open(QIODevice::ReadWrite) && fichier.seek(100) && fichier.write("autre") == 5);
    }
    plateforme->fichiers.tReponses.push_back(sOuvert);
    plateforme->messages.tReponses.push_back(Reponse::Oui);

    form->nDelaiProgression = 0;
    pilote->Arme(true);
    form->mnuEnregistrer->trigger();

    QCOMPARE(pilote->nMontres, 1);
    QCOMPARE(pilote->sBouton, QString());
    QVERIFY(pilote->bResteVisible);
    QVERIFY(plateforme->messages.tErreurs.isEmpty());
    // The expected bytes do not contain the other program's write at offset 100, so equality shows
    // that the whole file was rewritten.
    QCOMPARE(LitTout(sOuvert), octetsAttendus);
    // The second name sees the new bytes only if the save wrote into the same file; putting a new
    // file under the first name would leave this one with the old content.
    QCOMPARE(LitTout(sAutreNom), octetsAttendus);
    QVERIFY(!form->doc.bModifie());
}

// The delay is left at its default, so neither the open nor the save of 1000 bytes may bring up a
// dialog.
void TestProgression::petitFichier_sansDialogue()
{
    QVERIFY(!Ouvre(QStringLiteral("data.bin"), 1000).isEmpty());
    Modifie(5);
    const QString sCopie = Chemin(QStringLiteral("copie.bin"));
    plateforme->fichiers.tReponses.push_back(sCopie);
    form->mnuEnregistrer->trigger();
    QCOMPARE(LitTout(sCopie), octetsAttendus);
    QCOMPARE(pilote->nMontres, 0);
}

QTEST_MAIN(TestProgression)
#include "test_progression_fenetre.moc"
