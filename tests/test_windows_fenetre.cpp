/*
 * Drives the window's open and save commands against real Windows files, and checks both the disk
 * and the error messages. Each test prepares a file in the state its row names, queues the path in
 * tReponses, triggers the menu entry, then compares tErreurs with what it expects. The save tests
 * first go through Ouvre, which edits the document and the expected bytes together, so that octets
 * is what a successful save must write. A handle held by the test plays the other program, and has
 * to stay open until the command has returned.
 */
#include "app/Form1.h"
#include "files/IdentiteFichier.h"
#include "files/SystemeWindows.h"
#include "platform/Etiquette.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"

#include <QAction>
#include <QTest>

// Opening and saving through the window on Windows: what a replacement keeps, when the
// file is written in place instead, and the reasons Windows gives, in French.
class TestWindowsFenetre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void enregistre_data();
    void enregistre();
    void enregistre_echec_data();
    void enregistre_echec();
    void ouvre_echec_data();
    void ouvre_echec();

private:
    void Ouvre(const QString& sChemin);
    QString Chemin(const QString& sNom) const { return fenetre->dossier.filePath(sNom); }
    // Optional because the test object outlives the rows: init fills it and cleanup empties it
    // around each one, so no window, queued answer or recorded error reaches the next.
    std::optional<FenetreDeTest> fenetre;
    // The content the open document should have; every edit made to the document must be made here
    // too.
    QByteArray octets;
};

namespace {

// Another program's handle on the file, with the sharing it allows others.
HANDLE Tient(const QString& sChemin, DWORD nPartage)
{
    // The caller owns the handle and puts it in a Poignee to close it. A share mode of 0 refuses
    // every other open of the file for reading, writing or deleting while the handle lives.
    // OPEN_EXISTING makes a missing file fail here, which the callers check with Valide.
    return CreateFileW(CheminWindows(sChemin).c_str(), GENERIC_READ, nPartage, nullptr, OPEN_EXISTING, 0, nullptr);
}

DWORD Attributs(const QString& sChemin)
{
    return GetFileAttributesW(CheminWindows(sChemin).c_str());
}

} // namespace

void TestWindowsFenetre::init()
{
    fenetre.emplace();
    QVERIFY(fenetre->Prete());
    // Long enough for byte 1000, which Ouvre changes.
    octets = OctetsCroissants(5000);
}

void TestWindowsFenetre::cleanup()
{
    fenetre.reset();
}

// Opens the file (written before) through the open command and changes byte 1000.
void TestWindowsFenetre::Ouvre(const QString& sChemin)
{
    // Queued before the trigger, since the command asks for its path while it runs.
    fenetre->plateforme.fichiers.tReponses.push_back(sChemin);
    fenetre->form.mnuOuvrir->trigger();
    QCOMPARE(fenetre->plateforme.messages.tErreurs, QStringList());
    // Leaves the document modified, without which the later checks of bModifie would prove nothing
    // about the save.
    ModifieOctet(fenetre->form, 1000, 0xAB);
    octets[1000] = char(0xAB);
}

void TestWindowsFenetre::enregistre_data()
{
    QTest::addColumn<QString>("sCas");
    QTest::addColumn<bool>("bRemplace"); // a new file took the name, rather than the old one written in place
    QTest::newRow("fichier caché et à archiver : remplacé, ses attributs gardés") << "attributs" << true;
    // A new file under the first name would leave the second one on the old content, so a file
    // with two names has to keep its identity.
    QTest::newRow("un second nom : écrit sur place, les deux noms voient le nouveau contenu") << "second nom"
                                                                                            << false;
    QTest::newRow("ouvert par un autre programme qui partage tout : remplacé") << "partage complet" << true;
    QTest::newRow("ouvert par un autre programme qui ne partage pas la suppression : écrit sur place")
        << "sans suppression" << false;
}

void TestWindowsFenetre::enregistre()
{
    QFETCH(QString, sCas);
    QFETCH(bool, bRemplace);
    const QString sChemin = Chemin(QStringLiteral("fichier.bin"));
    QVERIFY(EcritFichier(sChemin, octets));
    QStringList tNoms{QStringLiteral("fichier.bin")};
    const DWORD nAttributs = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    // Declared outside the branches so that the handle lasts through the open and the save; it
    // stays empty in the rows with no other program.
    Poignee autre;
    if (sCas == u"attributs") {
        QVERIFY(SetFileAttributesW(CheminWindows(sChemin).c_str(), nAttributs));
    } else if (sCas == u"second nom") {
        QVERIFY(CreateHardLinkW(CheminWindows(Chemin(QStringLiteral("second.bin"))).c_str(),
                                CheminWindows(sChemin).c_str(), nullptr));
        tNoms << QStringLiteral("second.bin");
    } else if (sCas == u"partage complet" || sCas == u"sans suppression") {
        // Windows lets a file that is open elsewhere be renamed or deleted only if that handle
        // shares deletion. Without FILE_SHARE_DELETE the name cannot be given to a new file, but
        // writing into the old one is still allowed.
        autre.h = Tient(sChemin, FILE_SHARE_READ | FILE_SHARE_WRITE | (sCas == u"partage complet" ? FILE_SHARE_DELETE : 0));
        QVERIFY(autre.Valide());
    }
    // Attributes and names given before the open: they change the file's change time,
    // which the save would take for another program's write.
    Ouvre(sChemin);
    // Taken after the edit, which touches only the document in memory, and before the save, so a
    // difference found later comes from the save.
    const std::optional<IdentiteFichier> avant = IdentiteActuelle(sChemin);
    QVERIFY(avant);
    fenetre->plateforme.fichiers.tReponses.push_back(sChemin);
    fenetre->form.mnuEnregistrer->trigger();
    autre.Ferme();

    QCOMPARE(fenetre->plateforme.messages.tErreurs, QStringList());
    QVERIFY(!fenetre->form.doc.bModifie());
    QCOMPARE(LitTout(sChemin), octets);
    const std::optional<IdentiteFichier> apres = IdentiteActuelle(sChemin);
    QVERIFY(apres);
    // A file that took the name has another index, one written in place keeps its own. For «
    // second nom » bRemplace is false, so the two must be equal.
    QCOMPARE(apres->nIndex != avant->nIndex, bRemplace);
    // Only the two attributes set above are compared; the file may carry others.
    if (sCas == u"attributs")
        QCOMPARE(Attributs(sChemin) & nAttributs, nAttributs);
    if (sCas == u"second nom")
        QCOMPARE(LitTout(Chemin(QStringLiteral("second.bin"))), octets);
    // No new file left behind, whichever way the save went.
    tNoms.sort();
    QCOMPARE(Noms(fenetre->dossier.path()), tNoms);
}

void TestWindowsFenetre::enregistre_echec_data()
{
    QTest::addColumn<QString>("sCas");
    QTest::addColumn<QString>("sRaison");
    QTest::newRow("ouvert par un autre programme qui ne partage rien") << "sans partage"
                                                                       << "fichier utilisé par un autre programme";
    QTest::newRow("en lecture seule") << "lecture seule" << "fichier en lecture seule";
    QTest::newRow("un dossier de ce nom") << "dossier" << "c'est un dossier";
    QTest::newRow("un périphérique") << "NUL" << "ce n'est pas un fichier ordinaire";
    QTest::newRow("dossier absent") << "absent" << "dossier introuvable";
    QTest::newRow("caractère interdit dans le nom") << "nom interdit" << "nom de fichier incorrect";
}

void TestWindowsFenetre::enregistre_echec()
{
    QFETCH(QString, sCas);
    QFETCH(QString, sRaison);
    // The document comes from its own file and is saved under another name, so the obstacle lies
    // on the target alone and the open succeeds.
    QVERIFY(EcritFichier(Chemin(QStringLiteral("document.bin")), octets));
    Ouvre(Chemin(QStringLiteral("document.bin")));
    QString sNom = QStringLiteral("cible.bin");
    QString sChemin = Chemin(sNom);
    Poignee autre;
    if (sCas == u"sans partage") {
        QVERIFY(EcritFichier(sChemin, "ancien"));
        autre.h = Tient(sChemin, 0);
        QVERIFY(autre.Valide());
    } else if (sCas == u"lecture seule") {
        QVERIFY(EcritFichier(sChemin, "ancien"));
        QVERIFY(SetFileAttributesW(CheminWindows(sChemin).c_str(), FILE_ATTRIBUTE_READONLY));
    } else if (sCas == u"dossier") {
        QVERIFY(QDir(fenetre->dossier.path()).mkdir(sNom));
    } else if (sCas == u"NUL") {
        // NUL is a device name reserved by Windows, given bare, so the path and the name in the
        // message are the same.
        sChemin = sNom = QStringLiteral("NUL");
    } else if (sCas == u"absent") {
        // sNom stays « cible.bin »: the message names the last part of the path, not the folder
        // that is absent.
        sChemin = Chemin(QStringLiteral("absent/") + sNom);
    } else if (sCas == u"nom interdit") {
        // Windows forbids « ? » in a file name.
        sNom = QStringLiteral("a?b.bin");
        sChemin = Chemin(sNom);
    }
    // Listed once the obstacle is in place, so that the target made by the row is not mistaken for
    // something the save left behind.
    const QStringList tAvant = Noms(fenetre->dossier.path());
    fenetre->plateforme.fichiers.tReponses.push_back(sChemin);
    fenetre->form.mnuEnregistrer->trigger();
    // Closed before the content is read again: with nothing shared, LitTout could not open the
    // file.
    autre.Ferme();

    QCOMPARE(fenetre->plateforme.messages.tErreurs,
             QStringList{QStringLiteral("Impossible d'enregistrer « %1 » : %2.").arg(sNom, sRaison)});
    // A refused save must not pass for a done one: the edit is still unsaved.
    QVERIFY(fenetre->form.doc.bModifie());
    QCOMPARE(Noms(fenetre->dossier.path()), tAvant);
    if (sCas == u"sans partage" || sCas == u"lecture seule")
        QCOMPARE(LitTout(sChemin), QByteArray("ancien"));
    // A read-only file cannot be deleted on Windows, which would hinder the removal of the test's
    // folder. The result is ignored, as some rows have no file at this path.
    SetFileAttributesW(CheminWindows(sChemin).c_str(), FILE_ATTRIBUTE_NORMAL);
}

void TestWindowsFenetre::ouvre_echec_data()
{
    QTest::addColumn<QString>("sCas");
    QTest::addColumn<QString>("sRaison");
    // The same obstacle as in the save test, but opening words its reason differently.
    QTest::newRow("ouvert par un autre programme qui ne partage rien") << "sans partage"
                                                                       << "fichier occupé par le système";
    QTest::newRow("absent") << "absent" << "fichier ou dossier introuvable";
    QTest::newRow("un dossier") << "dossier" << "c'est un dossier";
    QTest::newRow("un périphérique") << "NUL" << "ce n'est pas un fichier ordinaire";
}

void TestWindowsFenetre::ouvre_echec()
{
    QFETCH(QString, sCas);
    QFETCH(QString, sRaison);
    // The « absent » row has no branch below: this path is used as it stands, with nothing created
    // there.
    QString sNom = QStringLiteral("fichier.bin");
    QString sChemin = Chemin(sNom);
    Poignee autre;
    if (sCas == u"sans partage") {
        QVERIFY(EcritFichier(sChemin, "contenu"));
        autre.h = Tient(sChemin, 0);
        QVERIFY(autre.Valide());
    } else if (sCas == u"dossier") {
        QVERIFY(QDir(fenetre->dossier.path()).mkdir(sNom));
    } else if (sCas == u"NUL") {
        sChemin = sNom = QStringLiteral("NUL");
    }
    fenetre->plateforme.fichiers.tReponses.push_back(sChemin);
    fenetre->form.mnuOuvrir->trigger();
    // The whole list is compared, so a second message would fail the test as surely as a wrong
    // one. For NUL it holds just « Impossible d'ouvrir « NUL » : ce n'est pas un fichier
    // ordinaire. »
    QCOMPARE(fenetre->plateforme.messages.tErreurs,
             QStringList{QStringLiteral("Impossible d'ouvrir « %1 » : %2.").arg(sNom, sRaison)});
}

QTEST_MAIN(TestWindowsFenetre)
#include "test_windows_fenetre.moc"
