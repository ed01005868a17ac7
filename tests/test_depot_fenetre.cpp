/*
 * Sends a main window the drag and drop events of a desktop and compares the result with opening
 * the same file through the menu. Each test gets a fresh window and folder, drops data through one
 * helper that also runs the deferred open, then reads the document's state and the dialogs
 * recorded by the scripted platform. Answers to questions must be queued before the drop, because
 * the question comes up while the helper is still running.
 */
#include "app/Form1.h"
#include "platform/Etiquette.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

#include <memory>

namespace {

// What a file manager hands over: the dragged items as URLs, or some text.
std::unique_ptr<QMimeData> Donnees(const QList<QUrl>& tUrls, const QString& sTexte = {})
{
    auto donnees = std::make_unique<QMimeData>();
    // An empty argument sets nothing, so calling with an empty list and no text gives data that
    // holds neither URLs nor text, which the "rien" row relies on.
    if (!tUrls.isEmpty())
        donnees->setUrls(tUrls);
    if (!sTexte.isEmpty())
        donnees->setText(sTexte);
    return donnees;
}

} // namespace

// Files dropped on the main window, with the events that the desktop sends.
class TestDepot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void unFichier_ouvertCommeParOuvrir();
    void refuses_desLeGlisser_data();
    void refuses_desLeGlisser();
    void deplacementSeul_refuse();
    void modifications_laQuestionVientDAbord_data();
    void modifications_laQuestionVientDAbord();
    void fichierIllisible_memeMessageQueParOuvrir_data();
    void fichierIllisible_memeMessageQueParOuvrir();

private:
    // Drags the data over the window and drops it there, as the desktop does; whether the
    // window accepted the drag, then the drop. What the drop opens runs afterwards.
    std::pair<bool, bool> Depose(const QMimeData& donnees, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction);
    QString Chemin(const QString& sNom) const { return fenetre->dossier.filePath(sNom); }
    QUrl Url(const QString& sNom) const { return QUrl::fromLocalFile(Chemin(sNom)); }

    // Owns the window and the temporary folder. Chemin and Url dereference it, so they work only
    // between init and cleanup.
    std::unique_ptr<FenetreDeTest> fenetre;
    // Points into fenetre and is not owned; it dangles once cleanup has run, until the next init
    // sets it again.
    Form1* form = nullptr;
    // Rewritten by each Depose: the action the window chose, or IgnoreAction when the drop was
    // refused.
    Qt::DropAction actionAcceptee = Qt::IgnoreAction;
};

// Qt Test runs this before each test and each data row, so no state passes from one to the next.
// The two files have different sizes, 1000 and 300 bytes, and the folder gives the refusal rows a
// local URL that is not a file.
void TestDepot::init()
{
    fenetre = std::make_unique<FenetreDeTest>();
    form = &fenetre->form;
    QVERIFY(fenetre->Prete());
    QVERIFY(EcritFichier(Chemin(QStringLiteral("a.bin")), OctetsCroissants(1000)));
    QVERIFY(EcritFichier(Chemin(QStringLiteral("b.txt")), OctetsCroissants(300)));
    QVERIFY(QDir(fenetre->dossier.path()).mkdir(QStringLiteral("dossier.d")));
}

void TestDepot::cleanup()
{
    fenetre.reset();
}

// The drop is sent even when the drag was refused, so the two answers are checked independently.
// sendEvent delivers at once, so both acceptance flags are final when it returns. The events keep
// a pointer to the data, which must outlive the call; a temporary passed as the argument does.
std::pair<bool, bool> TestDepot::Depose(const QMimeData& donnees, Qt::DropActions actions)
{
    const QPoint centre = form->rect().center();
    QDragEnterEvent entree(centre, actions, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &entree);
    QDropEvent depot(centre, actions, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &depot);
    actionAcceptee = depot.isAccepted() ? depot.dropAction() : Qt::IgnoreAction;
    // The open runs once the drop is over, from the event loop.
    QCoreApplication::processEvents();
    return {entree.isAccepted(), depot.isAccepted()};
}

void TestDepot::unFichier_ouvertCommeParOuvrir()
{
    const auto [bGlisse, bDepose] = Depose(*Donnees({Url(QStringLiteral("a.bin"))}));
    QVERIFY(bGlisse);
    QVERIFY(bDepose);
    QCOMPARE(actionAcceptee, Qt::CopyAction);
    const QStringList tDepose = EtatDuDocument(*form);
    QCOMPARE(form->lblFichier->Caption(), QStringLiteral("a.bin"));
    QCOMPARE(form->lblTaille->Caption(), QStringLiteral("1000 octets"));
    QCOMPARE(form->cbo->count(), 4);
    QCOMPARE(form->doc.sExtension, QStringLiteral("*.bin"));
    // No dialog was shown, and the next one starts in the dropped file's folder.
    PlateformeScriptee& plateforme = fenetre->plateforme;
    QVERIFY(plateforme.fichiers.tAppels.empty());
    QVERIFY(plateforme.messages.tQuestions.isEmpty());
    QVERIFY(plateforme.messages.tErreurs.isEmpty());
    // The list of calls was just found empty, so the single call below comes from this trigger,
    // and its starting folder can only come from the drop.
    form->mnuOuvrir->trigger();
    QCOMPARE(plateforme.fichiers.tAppels.size(), 1u);
    QCOMPARE(plateforme.fichiers.tAppels[0].demande.sDossier, fenetre->dossier.path());
    // Opened through the menu, the same file gives the same document.
    OuvreParLeMenu(*form, plateforme, Chemin(QStringLiteral("a.bin")));
    const QStringList tMenu = EtatDuDocument(*form);
    // The first entry of the state is left out of the comparison; all the others must match.
    QCOMPARE(tMenu.mid(1), tDepose.mid(1));
}

void TestDepot::refuses_desLeGlisser_data()
{
    QTest::addColumn<QStringList>("tNoms");
    QTest::addColumn<QString>("sUrl");
    QTest::addColumn<QString>("sTexte");
    // Both files exist and would be accepted alone, so it is their number that is refused.
    QTest::newRow("deux fichiers") << QStringList{"a.bin", "b.txt"} << QString() << QString();
    QTest::newRow("un dossier") << QStringList{"dossier.d"} << QString() << QString();
    QTest::newRow("une adresse web") << QStringList{} << "https://example.org/a.bin" << QString();
    QTest::newRow("un fichier distant") << QStringList{} << "sftp://serveur/a.bin" << QString();
    // The text is the name of an existing file, yet it must not be taken for a path, since it does
    // not come as a URL.
    QTest::newRow("du texte") << QStringList{} << QString() << "a.bin";
    QTest::newRow("rien") << QStringList{} << QString() << QString();
}

void TestDepot::refuses_desLeGlisser()
{
    QFETCH(QStringList, tNoms);
    QFETCH(QString, sUrl);
    QFETCH(QString, sTexte);
    // A document is open beforehand so that a refused drop has something it could disturb. The
    // recorded calls are then cleared, so that the later check counts those of the drop alone.
    OuvreParLeMenu(*form, fenetre->plateforme, Chemin(QStringLiteral("b.txt")));
    fenetre->plateforme.fichiers.tAppels.clear();
    const QStringList tAvant = EtatDuDocument(*form);
    QList<QUrl> tUrls;
    for (const QString& sNom : tNoms)
        tUrls << Url(sNom);
    if (!sUrl.isEmpty())
        tUrls << QUrl(sUrl);
    const auto [bGlisse, bDepose] = Depose(*Donnees(tUrls, sTexte));
    QVERIFY(!bGlisse);
    QVERIFY(!bDepose);
    QCOMPARE(EtatDuDocument(*form), tAvant);
    QVERIFY(fenetre->plateforme.fichiers.tAppels.empty());
    QVERIFY(fenetre->plateforme.messages.tErreurs.isEmpty());
}

void TestDepot::deplacementSeul_refuse()
{
    // A move would let the file manager delete the file: only a copy or a link is taken.
    const auto [bGlisse, bDepose] = Depose(*Donnees({Url(QStringLiteral("a.bin"))}), Qt::MoveAction);
    QVERIFY(!bGlisse);
    QVERIFY(!bDepose);
    QVERIFY(form->lblFichier->Caption().isEmpty());
    // With move and link both offered, the window must pick the link. The same file refused just
    // above now opens, which shows that the offered actions made the difference.
    Depose(*Donnees({Url(QStringLiteral("a.bin"))}), Qt::MoveAction | Qt::LinkAction);
    QCOMPARE(actionAcceptee, Qt::LinkAction);
    QCOMPARE(form->lblFichier->Caption(), QStringLiteral("a.bin"));
}

void TestDepot::modifications_laQuestionVientDAbord_data()
{
    QTest::addColumn<Reponse>("reponse");
    QTest::addColumn<bool>("bOuvert");
    QTest::newRow("Annuler") << Reponse::Annuler << false;
    QTest::newRow("Non") << Reponse::Non << true;
}

void TestDepot::modifications_laQuestionVientDAbord()
{
    QFETCH(Reponse, reponse);
    QFETCH(bool, bOuvert);
    PlateformeScriptee& plateforme = fenetre->plateforme;
    OuvreParLeMenu(*form, plateforme, Chemin(QStringLiteral("b.txt")));
    ModifieOctet(*form, 3, 0xEE);
    form->AffichePage();
    const QStringList tAvant = EtatDuDocument(*form);
    plateforme.fichiers.tAppels.clear();
    // Queued before the drop, because the question is asked inside Depose, when the event loop
    // runs the open.
    plateforme.messages.tReponses.push_back(reponse);
    Depose(*Donnees({Url(QStringLiteral("a.bin"))}));
    // Comparing the whole list also proves that the question was asked exactly once.
    QCOMPARE(plateforme.messages.tQuestions,
             QStringList{QStringLiteral("Byteloupe|Voulez-vous enregistrer les modifications ?")});
    QVERIFY(plateforme.fichiers.tAppels.empty());
    if (bOuvert) {
        QCOMPARE(form->lblFichier->Caption(), QStringLiteral("a.bin"));
        QVERIFY(!form->doc.bModifie());
        return;
    }
    QCOMPARE(EtatDuDocument(*form), tAvant);
    // The dropped file is not kept for later: the next "Ouvrir..." asks as usual.
    plateforme.messages.tReponses.push_back(Reponse::Non);
    // A dropped path still remembered would open without a file dialog; the one recorded call
    // shows that the dialog was asked for.
    form->mnuOuvrir->trigger();
    QCOMPARE(plateforme.fichiers.tAppels.size(), 1u);
    QCOMPARE(form->lblFichier->Caption(), QStringLiteral("b.txt"));
}

void TestDepot::fichierIllisible_memeMessageQueParOuvrir_data()
{
    QTest::addColumn<QString>("sNom");
    QTest::newRow("introuvable") << "absent.bin";
    QTest::newRow("tube") << "tube";
}

void TestDepot::fichierIllisible_memeMessageQueParOuvrir()
{
    QFETCH(QString, sNom);
    // A named pipe exists but is not a regular file, and a plain blocking open for reading would
    // wait for a writer that never comes. The other row names a file that init does not create.
    if (sNom == u"tube")
        QCOMPARE(::mkfifo(QFile::encodeName(Chemin(sNom)).constData(), 0600), 0);
    PlateformeScriptee& plateforme = fenetre->plateforme;
    OuvreParLeMenu(*form, plateforme, Chemin(QStringLiteral("b.txt")));
    const auto [bGlisse, bDepose] = Depose(*Donnees({Url(sNom)}));
    // The drop is accepted although the file cannot be read: the failure shows up later, as an
    // error message, when the open runs.
    QVERIFY(bGlisse);
    QVERIFY(bDepose);
    const QStringList tDepose = EtatDuDocument(*form);
    QCOMPARE(plateforme.messages.tErreurs.size(), 1);
    OuvreParLeMenu(*form, plateforme, Chemin(sNom));
    // Checking the count first stops the test before the two messages are indexed, should one be
    // absent.
    QCOMPARE(plateforme.messages.tErreurs.size(), 2);
    QCOMPARE(plateforme.messages.tErreurs[0], plateforme.messages.tErreurs[1]);
    QCOMPARE(EtatDuDocument(*form), tDepose);
}

// Creates the QApplication that widgets need. The moc output is included below because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestDepot)
#include "test_depot_fenetre.moc"
