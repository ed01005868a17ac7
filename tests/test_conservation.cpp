#include "tests/support/Ecrivain.h"
#include "tests/support/Enfant.h"
#include "tests/support/Fichiers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Users and groups by number only: no account is needed.
constexpr int nMoi = 12345;     // the user who saves
constexpr int nAutre = 12346;   // another user
constexpr int nEquipe = 12350;  // a group that both share

// A folder's or file's owner, group and permission bits, as "uid:gid:mode".
struct Droits
{
    int nUid;
    int nGid;
    int nMode;
};

QString Sortie(const QString& sProgramme, const QStringList& tArguments)
{
    QProcess processus;
    processus.start(sProgramme, tArguments);
    processus.waitForFinished(30000);
    return QString::fromUtf8(processus.readAllStandardOutput()) + QString::fromUtf8(processus.readAllStandardError());
}

bool Lance(const QString& sProgramme, const QStringList& tArguments)
{
    QProcess processus;
    processus.start(sProgramme, tArguments);
    return processus.waitForFinished(30000) && processus.exitStatus() == QProcess::NormalExit
        && processus.exitCode() == 0;
}

bool Donne(const QString& sChemin, const Droits& droits)
{
    const QByteArray s = QFile::encodeName(sChemin);
    return ::chown(s.constData(), droits.nUid, droits.nGid) == 0 && ::chmod(s.constData(), droits.nMode) == 0;
}

struct stat Etat(const QString& sChemin)
{
    struct stat etat = {};
    ::stat(QFile::encodeName(sChemin).constData(), &etat);
    return etat;
}

// Everything a save must keep of a file, apart from its bytes: owner, group, bits,
// and every extended attribute with its value, the access list among them.
QString Empreinte(const QString& sChemin)
{
    const struct stat etat = Etat(sChemin);
    const QString sAttributs = Sortie(QStringLiteral("getfattr"), {QStringLiteral("--absolute-names"),
                                                                   QStringLiteral("-d"), QStringLiteral("-m"),
                                                                   QStringLiteral("-"), QStringLiteral("-e"),
                                                                   QStringLiteral("hex"), sChemin});
    return QStringLiteral("%1:%2:%3\n").arg(etat.st_uid).arg(etat.st_gid).arg(etat.st_mode & 07777, 4, 8, QChar(u'0'))
        + sAttributs.section(u'\n', 1)
        + Sortie(QStringLiteral("getfacl"), {QStringLiteral("-cp"), sChemin});
}

} // namespace

Q_DECLARE_METATYPE(Droits)

// What a save keeps of the file it replaces, on real files with real owners, access
// lists and attributes, saved by root or by another user through setpriv; and which
// situations keep the file in place rather than replace it.
class TestConservation : public QObject
{
    Q_OBJECT

private:
    void AjouteCasDeGarde(bool bLectureConnue);

private Q_SLOTS:
    void garde_data();
    void garde();
    void lienPlanteDansDossierCollant();
    void renommageRefuse_surPlace();
};

void TestConservation::garde_data()
{
    // The file d/cible.bin in the folder d; sAcl for setfacl -m, tAttributs as
    // "name=value" for setfattr, bDeuxNoms: a second hard link beside it. nEcrivain 0
    // is root.
    QTest::addColumn<Droits>("dossier");
    QTest::addColumn<Droits>("fichier");
    QTest::addColumn<QString>("sAcl");
    QTest::addColumn<QStringList>("tAttributs");
    QTest::addColumn<bool>("bDeuxNoms");
    QTest::addColumn<int>("nEcrivain");
    QTest::addColumn<bool>("bRenomme");
    QTest::addColumn<bool>("bLectureConnue");
    QTest::addColumn<QString>("sAclParDefaut"); // the folder's default list, given after the file's
    // Each case twice: written whole, then as a document that read the file and changed
    // two bytes, which a save in place writes alone.
    for (const bool bLectureConnue : {false, true})
        AjouteCasDeGarde(bLectureConnue);
}

void TestConservation::AjouteCasDeGarde(bool bLectureConnue)
{
    const char* sLecture = bLectureConnue ? ", lecture connue" : "";
    const auto rangee = [&](const char* sCas, const Droits& dossier, const Droits& fichier, const QString& sAcl,
                            const QStringList& tAttributs, bool bDeuxNoms, int nEcrivain, bool bRenomme,
                            const QString& sAclParDefaut = {}) {
        QTest::addRow("%s%s", sCas, sLecture) << dossier << fichier << sAcl << tAttributs << bDeuxNoms << nEcrivain
                                               << bRenomme << bLectureConnue << sAclParDefaut;
    };
    const Droits dossierDeMoi{nMoi, nMoi, 0755};
    const QString sAcl = QStringLiteral("u:%1:rw-").arg(nAutre);
    rangee("liste d'accès et attributs, par root, renommé", {0, 0, 0755}, {nAutre, nEquipe, 0640}, sAcl,
           {"user.note=une", "security.byteloupe=deux"}, false, 0, true);
    rangee("liste d'accès, par son propriétaire, renommé", dossierDeMoi, {nMoi, nMoi, 0640}, sAcl, {"user.note=une"},
           false, nMoi, true);
    rangee("attribut que seul root pose, sur place", dossierDeMoi, {nMoi, nMoi, 0644}, "", {"security.byteloupe=deux"},
           false, nMoi, false);
    rangee("deux noms, sur place", dossierDeMoi, {nMoi, nMoi, 0644}, "", {}, true, nMoi, false);
    rangee("fichier d'un autre, inscriptible par le groupe, sur place", {nMoi, nEquipe, 0775}, {nAutre, nEquipe, 0664},
           "", {}, false, nMoi, false);
    // The owner cannot be kept however the folder lets the saver create and rename.
    rangee("fichier de root inscriptible par le groupe, dossier ouvert à tous, sur place", {0, 0, 0777},
           {0, nMoi, 0664}, "", {}, false, nMoi, false);
    rangee("dossier collant, sur place", {0, 0, 01777}, {nMoi, nMoi, 0644}, "", {}, false, nMoi, false);
    rangee("dossier traversable mais illisible (0711), sur place", {0, 0, 0711}, {0, 0, 0666}, "", {}, false, nMoi,
           false);
    rangee("mode 0711 à soi, par root, renommé", {0, 0, 0755}, {nMoi, nMoi, 0711}, "", {}, false, 0, true);
    // A list that the folder gives every new file is not the old file's: none, or its own.
    const QString sAclDossier = QStringLiteral("u:%1:rw").arg(nAutre);
    rangee("sans liste d'accès, dossier à liste par défaut, renommé", {0, 0, 0755}, {0, 0, 0664}, "", {}, false, 0,
           true, sAclDossier);
    rangee("liste d'accès propre, dossier à liste par défaut, renommé", {0, 0, 0755}, {0, 0, 0640},
           QStringLiteral("u:%1:r--").arg(nEquipe), {}, false, 0, true, sAclDossier);
}

void TestConservation::garde()
{
    QFETCH(Droits, dossier);
    QFETCH(Droits, fichier);
    QFETCH(QString, sAcl);
    QFETCH(QStringList, tAttributs);
    QFETCH(bool, bDeuxNoms);
    QFETCH(int, nEcrivain);
    QFETCH(bool, bRenomme);
    QFETCH(bool, bLectureConnue);
    QFETCH(QString, sAclParDefaut);
    if (::geteuid() != 0)
        QSKIP("giving files to other users and becoming them needs root");
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    QVERIFY(Donne(racine.path(), {0, 0, 0755}));
    const QString sDossier = racine.filePath(QStringLiteral("d"));
    const QString sCible = sDossier + QStringLiteral("/cible.bin");
    const QString sAutreNom = sDossier + QStringLiteral("/autre-nom.bin");
    QVERIFY(QDir().mkdir(sDossier));
    QVERIFY(EcritFichier(sCible, OctetsCroissants(5000).right(3000)));
    QVERIFY(Donne(sCible, fichier));
    if (!sAcl.isEmpty())
        QVERIFY(Lance(QStringLiteral("setfacl"), {QStringLiteral("-m"), sAcl, sCible}));
    for (const QString& sAttribut : tAttributs)
        QVERIFY(Lance(QStringLiteral("setfattr"), {QStringLiteral("-n"), sAttribut.section(u'=', 0, 0),
                                                   QStringLiteral("-v"), sAttribut.section(u'=', 1), sCible}));
    if (bDeuxNoms)
        QCOMPARE(::link(QFile::encodeName(sCible).constData(), QFile::encodeName(sAutreNom).constData()), 0);
    if (!sAclParDefaut.isEmpty())
        QVERIFY(Lance(QStringLiteral("setfacl"), {QStringLiteral("-d"), QStringLiteral("-m"), sAclParDefaut, sDossier}));
    QVERIFY(Donne(sDossier, dossier));
    const QString sAvant = Empreinte(sCible);
    const ino_t nInode = Etat(sCible).st_ino;
    QByteArray octets = OctetsCroissants(7000);
    if (bLectureConnue) {
        octets = LitTout(sCible);
        octets[10] = char(~octets[10]);
        octets[2500] = char(~octets[2500]);
    }

    const EcritureFaite faite = EcritCommeUtilisateur(sCible, octets, nEcrivain, nEcrivain ? nMoi : 0,
                                                      nEcrivain ? QString::number(nEquipe) : QString(), bLectureConnue);
    QVERIFY2(faite.bLancee, "setpriv did not run the writer");
    QCOMPARE(faite.sRaison, QString());
    QCOMPARE(LitTout(sCible), octets);
    QCOMPARE(Empreinte(sCible), sAvant);
    QCOMPARE(Etat(sCible).st_ino != nInode, bRenomme);
    if (bDeuxNoms)
        QCOMPARE(LitTout(sAutreNom), octets);
    QVERIFY(Donne(sDossier, {0, 0, 0755}));
    const QStringList tNoms = bDeuxNoms ? QStringList{"autre-nom.bin", "cible.bin"} : QStringList{"cible.bin"};
    QCOMPARE(Noms(sDossier), tNoms);
}

// Another user's link in a world-writable sticky folder (as /tmp) is not followed by
// root: the system refuses it (fs.protected_symlinks), and the save says so.
void TestConservation::lienPlanteDansDossierCollant()
{
    if (::geteuid() != 0)
        QSKIP("planting another user's link and turning on the system's protection needs root");
    QFile reglage(QStringLiteral("/proc/sys/fs/protected_symlinks"));
    QVERIFY(reglage.open(QIODevice::ReadWrite));
    const QByteArray sAvant = reglage.readAll().trimmed();
    const auto remet = qScopeGuard([&] {
        reglage.seek(0);
        reglage.write(sAvant + '\n');
    });
    if (sAvant != "1" && (!reglage.seek(0) || reglage.write("1\n") != 2 || !reglage.flush()))
        QSKIP("fs.protected_symlinks cannot be turned on here");
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    QVERIFY(Donne(racine.path(), {0, 0, 0755}));
    const QString sVictime = racine.filePath(QStringLiteral("victime.bin"));
    const QString sPartage = racine.filePath(QStringLiteral("partage"));
    const QString sLien = sPartage + QStringLiteral("/lien.bin");
    QVERIFY(EcritFichier(sVictime, "à protéger"));
    QVERIFY(QDir().mkdir(sPartage));
    QVERIFY(Donne(sPartage, {0, 0, 01777}));
    QCOMPARE(::symlink("../victime.bin", QFile::encodeName(sLien).constData()), 0);
    QCOMPARE(::lchown(QFile::encodeName(sLien).constData(), nAutre, nAutre), 0);

    const EcritureFaite faite = EcritCommeUtilisateur(sLien, OctetsCroissants(100), 0, 0);
    QCOMPARE(faite.sRaison, QStringLiteral("accès refusé"));
    QCOMPARE(LitTout(sVictime), QByteArray("à protéger"));
    QVERIFY(QFileInfo(sLien).isSymLink());
    QCOMPARE(Noms(sPartage), QStringList{"lien.bin"});
}

// A folder that refuses the rename at the last step (as some network shares do): the
// new file goes, and the old one is written in place.
void TestConservation::renommageRefuse_surPlace()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString sCible = dossier.filePath(QStringLiteral("cible.bin"));
    QVERIFY(EcritFichier(sCible, QByteArray(3000, 'a')));
    const ino_t nInode = Etat(sCible).st_ino;
    Constat constat;
    QVERIFY(DansUnEnfant(
        [&] {
            if (!FaitEchouerAppel(__NR_renameat, EPERM) || !FaitEchouerAppel(__NR_renameat2, EPERM))
                return Saut(QStringLiteral("a seccomp filter is not permitted here"));
            Constat vu;
            vu.sRaison = EcritOctets(sCible, OctetsCroissants(7000)).sRaison;
            return vu;
        },
        constat));
    if (!constat.sSaut.isEmpty())
        QSKIP(qPrintable(constat.sSaut));
    QCOMPARE(constat.sRaison, QString());
    QCOMPARE(LitTout(sCible), OctetsCroissants(7000));
    QCOMPARE(Etat(sCible).st_ino, nInode);
    QCOMPARE(Noms(dossier.path()), QStringList{"cible.bin"});
}

int main(int argc, char** argv)
{
    if (const int nCode = JoueEcrivainSiDemande(argc, argv); nCode >= 0)
        return nCode;
    QCoreApplication application(argc, argv);
    TestConservation test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_conservation.moc"
