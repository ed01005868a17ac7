#include "app/Form1.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Another program writes the file between the open and the save in ways that leave
// most of what a file system tells unchanged: the same file under another spelling, the
// same length within one tick of the clock, its time of last write put back. Whatever
// the path (a rename, or in place for a file with two names), the file is never a
// splice: it is the document after « Oui », the other program's content after « Non ».
class TestAutreProgramme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void orthographe_data();
    void orthographe();
    void reecriture_data();
    void reecriture();
    void cheminReoriente_data();
    void cheminReoriente();
    void memeContenu_data();
    void memeContenu();
    void agranditA2Gio_data();
    void agranditA2Gio();
    void deuxFenetres();

private:
    bool MonteSecondeEntiere(QString& sPourquoi);
    bool Ouvre(const QString& sFichier, const QString& sOuverture, bool bSurPlace);
    void VerifieIssue(const QString& sFichier, Reponse reponse);

    std::unique_ptr<FenetreDeTest> fenetre;
    bool bPrive = false; // a mount namespace of this process's own
    QString sMontage;
    QByteArray document, autre;
};

Q_DECLARE_METATYPE(Reponse)

void TestAutreProgramme::initTestCase()
{
    bPrive = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

void TestAutreProgramme::init()
{
    fenetre = std::make_unique<FenetreDeTest>();
    QVERIFY(fenetre->Prete());
}

void TestAutreProgramme::cleanup()
{
    fenetre.reset();
    if (!sMontage.isEmpty())
        ::umount2(QFile::encodeName(sMontage).constData(), MNT_DETACH);
    sMontage.clear();
}

// A file system that keeps whole seconds only: ext4 with 128-byte inodes, on a loop
// device, in this process's own mount namespace.
bool TestAutreProgramme::MonteSecondeEntiere(QString& sPourquoi)
{
    if (!bPrive) {
        sPourquoi = QStringLiteral("il faut être root (montage d'un ext4 à la seconde sur un périphérique de boucle)");
        return false;
    }
    const QString sImage = fenetre->dossier.filePath(QStringLiteral("seconde.img"));
    sMontage = fenetre->dossier.filePath(QStringLiteral("seconde"));
    QDir().mkpath(sMontage);
    QFile image(sImage);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(8 * 1024 * 1024)
        || QProcess::execute(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-I"),
                                                           QStringLiteral("128"), sImage}) != 0
        || QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), sImage, sMontage}) != 0) {
        sMontage.clear();
        sPourquoi = QStringLiteral("pas de montage de boucle ici (mkfs.ext4 -I 128, mount -o loop)");
        return false;
    }
    return true;
}

// The document read from the new file sFichier, opened under the spelling sOuverture,
// with a second name when bSurPlace; byte 5 then changed. False when it could not be had.
bool TestAutreProgramme::Ouvre(const QString& sFichier, const QString& sOuverture, bool bSurPlace)
{
    document = OctetsCroissants(4096);
    autre = QByteArray(4096, 'Z');
    if (!EcritFichier(sFichier, document))
        return false;
    const QString sLien = QFileInfo(sFichier).path() + QStringLiteral("/lien");
    if (bSurPlace && ::link(QFile::encodeName(sFichier).constData(), QFile::encodeName(sLien).constData()) != 0)
        return false;
    OuvreParLeMenu(fenetre->form, fenetre->plateforme, sOuverture);
    Form1& form = fenetre->form;
    if (form.doc.tOctets.Taille() != document.size())
        return false;
    ModifieOctet(form, 5, 0xAB);
    document[5] = char(0xAB);
    return true;
}

void TestAutreProgramme::VerifieIssue(const QString& sFichier, Reponse reponse)
{
    QCOMPARE(fenetre->plateforme.messages.tQuestions,
             QStringList{QStringLiteral("Byteloupe|Le fichier « f.bin » a été modifié par un autre programme depuis son "
                                        "ouverture. Voulez-vous le remplacer ?")});
    QVERIFY(fenetre->plateforme.messages.tErreurs.isEmpty());
    QCOMPARE(LitTout(sFichier), reponse == Reponse::Oui ? document : autre);
    QCOMPARE(fenetre->form.doc.bModifie(), reponse != Reponse::Oui);
}

void TestAutreProgramme::orthographe_data()
{
    // How the file was opened (as a drop or a typed path spells it) and how the save
    // dialog hands it back, cleaned.
    QTest::addColumn<QString>("sOuverture");
    QTest::addColumn<QString>("sEnregistrement");
    QTest::addColumn<Reponse>("reponse");
    for (const Reponse reponse : {Reponse::Non, Reponse::Oui}) {
        const char* s = reponse == Reponse::Oui ? "Oui" : "Non";
        QTest::addRow("ouvert par //, %s", s) << "/sous//f.bin" << "/sous/f.bin" << reponse;
        QTest::addRow("ouvert par /./, %s", s) << "/sous/./f.bin" << "/sous/f.bin" << reponse;
        QTest::addRow("ouvert par ../, %s", s) << "/sous/../sous/f.bin" << "/sous/f.bin" << reponse;
        QTest::addRow("enregistré par ../, %s", s) << "/sous/f.bin" << "/sous/../sous/f.bin" << reponse;
    }
}

// Another program writes the file (the same length) between the open and the save: any
// spelling of the file gets the question.
void TestAutreProgramme::orthographe()
{
    QFETCH(QString, sOuverture);
    QFETCH(QString, sEnregistrement);
    QFETCH(Reponse, reponse);
    const QString sRacine = fenetre->dossier.path();
    QVERIFY(QDir(sRacine).mkdir(QStringLiteral("sous")));
    const QString sFichier = sRacine + QStringLiteral("/sous/f.bin");
    QVERIFY(Ouvre(sFichier, sRacine + sOuverture, false));
    QVERIFY(EcritFichier(sFichier, autre));
    fenetre->plateforme.fichiers.tReponses.push_back(sRacine + sEnregistrement);
    fenetre->plateforme.messages.tReponses.push_back(reponse);
    fenetre->form.mnuEnregistrer->trigger();
    VerifieIssue(sFichier, reponse);
    QCOMPARE(fenetre->form.doc.sFichierEnreg, sRacine + sEnregistrement);
}

void TestAutreProgramme::reecriture_data()
{
    QTest::addColumn<QString>("sCas");
    QTest::addColumn<bool>("bSurPlace");
    QTest::addColumn<Reponse>("reponse");
    for (const char* sCas : {"même longueur aussitôt", "date d'écriture remise", "même seconde"}) {
        for (const bool bSurPlace : {false, true}) {
            for (const Reponse reponse : {Reponse::Non, Reponse::Oui}) {
                QTest::addRow("%s, %s, %s", sCas, bSurPlace ? "sur place" : "renommage", reponse == Reponse::Oui ? "Oui" : "Non")
                    << QString::fromUtf8(sCas) << bSurPlace << reponse;
            }
        }
    }
}

void TestAutreProgramme::reecriture()
{
    QFETCH(QString, sCas);
    QFETCH(bool, bSurPlace);
    QFETCH(Reponse, reponse);
    QString sDossier = fenetre->dossier.path();
    if (sCas == u"même seconde") {
        QString sPourquoi;
        if (!MonteSecondeEntiere(sPourquoi))
            QSKIP(qPrintable(sPourquoi));
        sDossier = sMontage;
        // Early in a second, so that the write, the open and the rewrite share it (the
        // kernel stamps files from a clock a tick behind).
        const auto maintenant = std::chrono::system_clock::now().time_since_epoch();
        std::this_thread::sleep_for(std::chrono::seconds(1) - (maintenant % std::chrono::seconds(1))
                                    + std::chrono::milliseconds(50));
    }
    const QString sFichier = sDossier + QStringLiteral("/f.bin");
    QVERIFY(Ouvre(sFichier, sFichier, bSurPlace));
    const QByteArray sNatif = QFile::encodeName(sFichier);
    struct stat avant, apres;
    QCOMPARE(::stat(sNatif.constData(), &avant), 0);
    QVERIFY(EcritFichier(sFichier, autre));
    if (sCas == u"date d'écriture remise") {
        const timespec tDates[2] = {avant.st_atim, avant.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, sNatif.constData(), tDates, 0), 0);
    }
    QCOMPARE(::stat(sNatif.constData(), &apres), 0);
    if (sCas != u"même longueur aussitôt") {
        // What a comparison of length and time of last write alone would call unchanged.
        QCOMPARE(apres.st_mtim.tv_sec, avant.st_mtim.tv_sec);
        QCOMPARE(apres.st_mtim.tv_nsec, avant.st_mtim.tv_nsec);
    }
    fenetre->plateforme.fichiers.tReponses.push_back(sFichier);
    fenetre->plateforme.messages.tReponses.push_back(reponse);
    fenetre->form.mnuEnregistrer->trigger();
    VerifieIssue(sFichier, reponse);
}

void TestAutreProgramme::cheminReoriente_data()
{
    QTest::addColumn<bool>("bLien"); // a link of the path re-pointed, rather than the folder replaced
    QTest::addColumn<bool>("bSurPlace");
    QTest::addColumn<Reponse>("reponse");
    for (const bool bLien : {false, true}) {
        for (const bool bSurPlace : {false, true}) {
            for (const Reponse reponse : {Reponse::Non, Reponse::Oui}) {
                QTest::addRow("%s, %s, %s", bLien ? "lien de dossier réorienté" : "dossier remplacé",
                              bSurPlace ? "sur place" : "renommage", reponse == Reponse::Oui ? "Oui" : "Non")
                    << bLien << bSurPlace << reponse;
            }
        }
    }
}

// After a save, another program puts another folder where the file's was: it moves
// the folder away and makes a new one (mv d d.old; mkdir d), or re-points a link on the
// path (ln -sfn v2 courant), with a file of the same name that the document never
// read. The next save asks, as for a changed file; « Non » leaves that file alone. The
// file there is written in place when it has a second name, else by rename.
void TestAutreProgramme::cheminReoriente()
{
    QFETCH(bool, bLien);
    QFETCH(bool, bSurPlace);
    QFETCH(Reponse, reponse);
    QDir racine(fenetre->dossier.path());
    QVERIFY(racine.mkdir(QStringLiteral("v1")));
    const QString sChemin = racine.filePath(bLien ? QStringLiteral("courant/f.bin") : QStringLiteral("d/f.bin"));
    if (bLien)
        QCOMPARE(::symlink("v1", QFile::encodeName(racine.filePath(QStringLiteral("courant"))).constData()), 0);
    else
        QVERIFY(racine.rename(QStringLiteral("v1"), QStringLiteral("d")));
    QVERIFY(Ouvre(sChemin, sChemin, false));
    Form1& form = fenetre->form;
    fenetre->plateforme.fichiers.tReponses.push_back(sChemin);
    form.mnuEnregistrer->trigger();
    QVERIFY(!form.doc.bModifie());
    ModifieOctet(form, 6, 0xCD);
    document[6] = char(0xCD);

    const QString sNouveau = bLien ? QStringLiteral("v2") : QStringLiteral("d");
    if (bLien) {
        QVERIFY(racine.mkdir(sNouveau));
    } else {
        QVERIFY(racine.rename(QStringLiteral("d"), QStringLiteral("d.old")));
        QVERIFY(racine.mkdir(sNouveau));
    }
    const QString sAutre = racine.filePath(sNouveau + QStringLiteral("/f.bin"));
    QVERIFY(EcritFichier(sAutre, "OTHER"));
    if (bSurPlace)
        QCOMPARE(::link(QFile::encodeName(sAutre).constData(),
                        QFile::encodeName(racine.filePath(sNouveau + QStringLiteral("/second"))).constData()),
                 0);
    if (bLien)
        QVERIFY(QProcess::execute(QStringLiteral("ln"), {QStringLiteral("-sfn"), QStringLiteral("v2"),
                                                         racine.filePath(QStringLiteral("courant"))}) == 0);
    fenetre->plateforme.messages.tReponses.push_back(reponse);
    form.mnuEnregistrer->trigger();
    QCOMPARE(fenetre->plateforme.messages.tQuestions,
             QStringList{QStringLiteral("Byteloupe|Le fichier « f.bin » a été remplacé ou relié ailleurs depuis son "
                                        "dernier enregistrement. Voulez-vous le remplacer ?")});
    QVERIFY(fenetre->plateforme.messages.tErreurs.isEmpty());
    QCOMPARE(LitTout(sAutre), reponse == Reponse::Oui ? document : QByteArray("OTHER"));
    QCOMPARE(form.doc.bModifie(), reponse != Reponse::Oui);
}

void TestAutreProgramme::memeContenu_data()
{
    QTest::addColumn<QString>("sCas");
    QTest::newRow("droits changés") << "droits changés";
    QTest::newRow("nouveau nom") << "nouveau nom";
    QTest::newRow("couche basse d'un recouvrement") << "couche basse d'un recouvrement";
}

// Changes that move the file's change time alone, its bytes the same: another
// program's chmod or new name, or the save's own open for writing, which makes an
// overlay copy the file up from its lower layer. None asks; the file takes the
// document.
void TestAutreProgramme::memeContenu()
{
    QFETCH(QString, sCas);
    QString sFichier = fenetre->dossier.filePath(QStringLiteral("f.bin"));
    if (sCas == u"couche basse d'un recouvrement") {
        if (!bPrive)
            QSKIP("il faut être root (montage d'un recouvrement dans un espace de montage à soi)");
        const QDir racine(fenetre->dossier.path());
        for (const char* sNom : {"bas", "haut", "travail", "fusion"})
            QVERIFY(racine.mkdir(QString::fromLatin1(sNom)));
        QVERIFY(EcritFichier(racine.filePath(QStringLiteral("bas/f.bin")), OctetsCroissants(4096)));
        sMontage = racine.filePath(QStringLiteral("fusion"));
        const QByteArray sOptions = QFile::encodeName(QStringLiteral("lowerdir=%1,upperdir=%2,workdir=%3")
                                                          .arg(racine.filePath("bas"), racine.filePath("haut"),
                                                               racine.filePath("travail")));
        if (::mount("overlay", QFile::encodeName(sMontage).constData(), "overlay", 0, sOptions.constData()) != 0) {
            sMontage.clear();
            QSKIP("pas de recouvrement ici (mount -t overlay)");
        }
        sFichier = sMontage + QStringLiteral("/f.bin");
        document = OctetsCroissants(4096);
        OuvreParLeMenu(fenetre->form, fenetre->plateforme, sFichier);
        ModifieOctet(fenetre->form, 5, 0xAB);
        document[5] = char(0xAB);
    } else {
        QVERIFY(Ouvre(sFichier, sFichier, false));
    }
    const QByteArray sNatif = QFile::encodeName(sFichier);
    if (sCas == u"droits changés")
        QCOMPARE(::chmod(sNatif.constData(), 0640), 0);
    if (sCas == u"nouveau nom")
        QCOMPARE(::link(sNatif.constData(), QFile::encodeName(fenetre->dossier.filePath("autre")).constData()), 0);
    fenetre->plateforme.fichiers.tReponses.push_back(sFichier);
    fenetre->form.mnuEnregistrer->trigger();
    QCOMPARE(fenetre->plateforme.messages.tQuestions, QStringList());
    QCOMPARE(fenetre->plateforme.messages.tErreurs, QStringList());
    QCOMPARE(LitTout(sFichier), document);
    QVERIFY(!fenetre->form.doc.bModifie());
}

void TestAutreProgramme::agranditA2Gio_data()
{
    QTest::addColumn<bool>("bSurPlace");
    QTest::newRow("renommage") << false;
    QTest::newRow("sur place") << true;
}

// Another program makes the file 2^31 bytes long, one more than a document can hold,
// while it is open: the save asks, and « Oui » makes the file the document again.
void TestAutreProgramme::agranditA2Gio()
{
    QFETCH(bool, bSurPlace);
    const QString sFichier = fenetre->dossier.filePath(QStringLiteral("f.bin"));
    QVERIFY(Ouvre(sFichier, sFichier, bSurPlace));
    QFile fichier(sFichier);
    QVERIFY(fichier.resize(qint64(1) << 31));
    fenetre->plateforme.fichiers.tReponses.push_back(sFichier);
    fenetre->plateforme.messages.tReponses.push_back(Reponse::Oui);
    fenetre->form.mnuEnregistrer->trigger();
    VerifieIssue(sFichier, Reponse::Oui);
}

// Two windows on one file, each with its own history: each save of one is a change by
// another program for the other, asked about; undo in either after a save of the other
// never passes for the file.
void TestAutreProgramme::deuxFenetres()
{
    const QString sFichier = fenetre->dossier.filePath(QStringLiteral("f.bin"));
    QVERIFY(EcritFichier(sFichier, OctetsCroissants(4096)));
    FenetreDeTest autre;
    QVERIFY(autre.Prete());
    for (FenetreDeTest* f : {fenetre.get(), &autre})
        OuvreParLeMenu(f->form, f->plateforme, sFichier);
    const auto tape = [](FenetreDeTest& f, std::int32_t offset) {
        f.form.MontreOffset(offset);
        f.form.TapeCaractere(u'A');
        f.form.TapeCaractere(u'B');
        f.form.InterromptFrappe();
    };
    const auto enregistre = [&sFichier](FenetreDeTest& f, std::optional<Reponse> reponse) {
        if (f.form.doc.sFichierEnreg.isEmpty())
            f.plateforme.fichiers.tReponses.push_back(sFichier);
        if (reponse)
            f.plateforme.messages.tReponses.push_back(*reponse);
        f.plateforme.messages.tQuestions.clear();
        f.form.mnuEnregistrer->trigger();
        return f.plateforme.messages.tQuestions.size();
    };
    tape(*fenetre, 1);
    QCOMPARE(enregistre(*fenetre, std::nullopt), 0);
    tape(autre, 2);
    QCOMPARE(enregistre(autre, Reponse::Oui), 1);
    QCOMPARE(LitTout(sFichier), Octets(autre.form.doc.tOctets));
    // The first window undoes its edit: byte 1 differs from what it saved, and the file
    // holds the second window's bytes, so its save asks again.
    fenetre->form.Annule();
    QVERIFY(fenetre->form.doc.bModifie());
    QCOMPARE(enregistre(*fenetre, Reponse::Oui), 1);
    QCOMPARE(LitTout(sFichier), OctetsCroissants(4096));
    autre.form.Annule();
    QVERIFY(autre.form.doc.bModifie());
    QCOMPARE(enregistre(autre, Reponse::Non), 1);
    QCOMPARE(LitTout(sFichier), OctetsCroissants(4096));
    QVERIFY(autre.form.doc.bModifie());
}

QTEST_MAIN(TestAutreProgramme)
#include "test_autreprogramme_fenetre.moc"
