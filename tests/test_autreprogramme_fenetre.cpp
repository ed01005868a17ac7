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

QTEST_MAIN(TestAutreProgramme)
#include "test_autreprogramme_fenetre.moc"
