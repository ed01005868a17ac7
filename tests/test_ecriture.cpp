#include "tests/support/Ecrivain.h"
#include "tests/support/Enfant.h"
#include "tests/support/Fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <csignal>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 nMio = 1024 * 1024;

// Bytes unlike those of OctetsCroissants, so that old and new content never match.
QByteArray OctetsAnciens(int n)
{
    QByteArray octets(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        octets[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return octets;
}

using Avance = std::function<bool(qint64 nEcrits, qint64 nTotal)>;

QString Ecrit(const QString& sChemin, const QByteArray& octets, const Avance& avance = {})
{
    DemandeEcriture demande;
    demande.suivi.avance = avance;
    return EcritOctets(sChemin, octets, demande).sRaison;
}

struct stat Etat(const QString& sChemin)
{
    struct stat etat = {};
    ::lstat(QFile::encodeName(sChemin).constData(), &etat);
    return etat;
}

// The link's own text, or an empty text when the path is no longer a link.
QString TexteDuLien(const QString& sChemin)
{
    char tTexte[PATH_MAX];
    const ssize_t n = ::readlink(QFile::encodeName(sChemin).constData(), tTexte, sizeof tTexte);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(tTexte, n));
}

mode_t Droits(const QString& sChemin)
{
    return Etat(sChemin).st_mode & 07777;
}

void ChangeDroits(const QString& sChemin, mode_t mode)
{
    QCOMPARE(::chmod(QFile::encodeName(sChemin).constData(), mode), 0);
}

mode_t Umask()
{
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return masque;
}

const passwd* Personne()
{
    return ::getpwnam("nobody");
}

Constat Constate(const QString& sRaison, const QString& sCible)
{
    Constat constat;
    constat.sRaison = sRaison;
    constat.octets = LitTout(sCible);
    constat.tNoms = Noms(QFileInfo(sCible).path());
    constat.nInode = static_cast<qint64>(Etat(sCible).st_ino);
    return constat;
}

// In the child: a user for whom a folder without write bits is closed, root included.
bool DevientSansPrivilege()
{
    if (::geteuid() != 0)
        return true;
    const passwd* personne = Personne();
    return personne && ::setgid(personne->pw_gid) == 0 && ::setuid(personne->pw_uid) == 0;
}

// In the child: no file may grow past nLimite bytes (0: no limit); a write that would
// stops short, then fails with EFBIG.
bool LimiteLaTaille(qint64 nLimite)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{static_cast<rlim_t>(nLimite), static_cast<rlim_t>(nLimite)};
    return nLimite == 0 || ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
}

} // namespace

class TestEcriture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void ecrit_data();
    void ecrit();
    void droitsConserves_data();
    void droitsConserves();
    void liens_data();
    void liens();
    void refus_data();
    void refus();
    void suivi_data();
    void suivi();
    void panneEnCoursDEcriture_data();
    void panneEnCoursDEcriture();
    void disquePlein_data();
    void disquePlein();
    void dossierEnLectureSeule_data();
    void dossierEnLectureSeule();
    void processusTue_data();
    void processusTue();

private:
    std::optional<QTemporaryDir> dossier;
    QString Chemin(const QString& sNom) const { return dossier->filePath(sNom); }
};

void TestEcriture::init()
{
    dossier.emplace();
    QVERIFY(dossier->isValid());
}

void TestEcriture::ecrit_data()
{
    QTest::addColumn<int>("nAncienne"); // -1: no file yet
    QTest::addColumn<int>("nNouvelle");
    QTest::newRow("nouveau fichier") << -1 << 1000;
    QTest::newRow("plus long, coupé") << 5000 << 1000;
    QTest::newRow("plus court, allongé") << 10 << 1000;
    QTest::newRow("un octet") << 3 << 1;
    QTest::newRow("plusieurs blocs") << 100 << int(9 * nMio + 5);
}

void TestEcriture::ecrit()
{
    QFETCH(int, nAncienne);
    QFETCH(int, nNouvelle);
    const QString sCible = Chemin("cible.bin");
    if (nAncienne >= 0)
        QVERIFY(EcritFichier(sCible, OctetsAnciens(nAncienne)));
    const QByteArray octets = OctetsCroissants(nNouvelle);
    QCOMPARE(Ecrit(sCible, octets), QString());
    QCOMPARE(LitTout(sCible), octets);
    QCOMPARE(Noms(dossier->path()), QStringList{"cible.bin"});
    if (nAncienne < 0)
        QCOMPARE(Droits(sCible), 0666 & ~Umask());
}

void TestEcriture::droitsConserves_data()
{
    QTest::addColumn<int>("nDroits");
    QTest::addColumn<bool>("bAUnAutre"); // owned by nobody, which only root can keep
    QTest::newRow("0600") << 0600 << false;
    QTest::newRow("0640") << 0640 << false;
    QTest::newRow("0755") << 0755 << false;
    QTest::newRow("4750, set-uid") << 04750 << false;
    QTest::newRow("0664, à un autre") << 0664 << true;
}

void TestEcriture::droitsConserves()
{
    QFETCH(int, nDroits);
    QFETCH(bool, bAUnAutre);
    const QString sCible = Chemin("cible.bin");
    QVERIFY(EcritFichier(sCible, OctetsAnciens(100)));
    if (bAUnAutre) {
        if (::geteuid() != 0 || !Personne())
            QSKIP("keeping another user's ownership needs root and the user nobody");
        QCOMPARE(::chown(QFile::encodeName(sCible).constData(), Personne()->pw_uid, Personne()->pw_gid), 0);
    }
    ChangeDroits(sCible, nDroits);
    const struct stat avant = Etat(sCible);
    QCOMPARE(Ecrit(sCible, OctetsCroissants(300)), QString());
    const struct stat apres = Etat(sCible);
    QCOMPARE(LitTout(sCible), OctetsCroissants(300));
    QCOMPARE(apres.st_mode & 07777, mode_t(nDroits));
    QCOMPARE(apres.st_uid, avant.st_uid);
    QCOMPARE(apres.st_gid, avant.st_gid);
    QCOMPARE(Noms(dossier->path()), QStringList{"cible.bin"});
}

void TestEcriture::liens_data()
{
    // Links as "name>text", made in order under the temporary folder, where "@" stands
    // for it; the save goes through the first one and must land in sReel.
    QTest::addColumn<QStringList>("tLiens");
    QTest::addColumn<QString>("sReel");
    QTest::addColumn<bool>("bReelExiste");
    QTest::newRow("relatif") << QStringList{"lien>reel.bin"} << "reel.bin" << true;
    QTest::newRow("absolu") << QStringList{"lien>@/reel.bin"} << "reel.bin" << true;
    QTest::newRow("chaîne de deux") << QStringList{"lien>lien2", "lien2>reel.bin"} << "reel.bin" << true;
    QTest::newRow("vers un autre dossier") << QStringList{"a/lien>../b/reel.bin"} << "b/reel.bin" << true;
    QTest::newRow("cible absente, créée") << QStringList{"lien>nouveau.bin"} << "nouveau.bin" << false;
}

void TestEcriture::liens()
{
    QFETCH(QStringList, tLiens);
    QFETCH(QString, sReel);
    QFETCH(bool, bReelExiste);
    QVERIFY(QDir(dossier->path()).mkpath("a") && QDir(dossier->path()).mkpath("b"));
    const QString sReelComplet = Chemin(sReel);
    if (bReelExiste)
        QVERIFY(EcritFichier(sReelComplet, OctetsAnciens(5000)));
    QStringList tNomsLiens;
    QStringList tTextes;
    for (const QString& sLien : tLiens) {
        tNomsLiens << Chemin(sLien.section(u'>', 0, 0));
        tTextes << sLien.section(u'>', 1).replace(u'@', dossier->path());
        QCOMPARE(::symlink(QFile::encodeName(tTextes.last()).constData(),
                           QFile::encodeName(tNomsLiens.last()).constData()), 0);
    }
    QCOMPARE(Ecrit(tNomsLiens.first(), OctetsCroissants(1000)), QString());
    QCOMPARE(LitTout(sReelComplet), OctetsCroissants(1000));
    QVERIFY(S_ISREG(Etat(sReelComplet).st_mode));
    for (int i = 0; i < tNomsLiens.size(); ++i)
        QCOMPARE(TexteDuLien(tNomsLiens[i]), tTextes[i]);
    for (const QString& sSousDossier : {QString(), QStringLiteral("a"), QStringLiteral("b")}) {
        for (const QString& sNom : Noms(Chemin(sSousDossier)))
            QVERIFY2(!sNom.startsWith(u'.'), qPrintable(sNom));
    }
}

void TestEcriture::refus_data()
{
    // As root, the read-only rows are refused on the permission bits alone.
    QTest::addColumn<QString>("sCas");
    QTest::addColumn<QString>("sRaison");
    QTest::newRow("lecture seule 0444") << "0444" << "fichier en lecture seule";
    QTest::newRow("lecture seule 0400") << "0400" << "fichier en lecture seule";
    QTest::newRow("lecture seule 0555") << "0555" << "fichier en lecture seule";
    QTest::newRow("un dossier") << "dossier" << "c'est un dossier";
    QTest::newRow("un tube nommé") << "tube" << "ce n'est pas un fichier ordinaire";
    QTest::newRow("dossier absent") << "absent" << "dossier introuvable";
    QTest::newRow("boucle de liens") << "boucle" << "trop de liens symboliques, ou lien refusé par le système";
}

void TestEcriture::refus()
{
    QFETCH(QString, sCas);
    QFETCH(QString, sRaison);
    QString sCible = Chemin("cible.bin");
    const QByteArray sCibleC = QFile::encodeName(sCible);
    if (sCas.startsWith(u'0')) {
        QVERIFY(EcritFichier(sCible, OctetsAnciens(3000)));
        ChangeDroits(sCible, sCas.toInt(nullptr, 8));
    } else if (sCas == u"dossier") {
        QVERIFY(QDir(dossier->path()).mkdir("cible.bin"));
    } else if (sCas == u"tube") {
        QCOMPARE(::mkfifo(sCibleC.constData(), 0666), 0);
    } else if (sCas == u"absent") {
        sCible = Chemin("absent/cible.bin");
    } else {
        QCOMPARE(::symlink("autre", sCibleC.constData()), 0);
        QCOMPARE(::symlink("cible.bin", QFile::encodeName(Chemin("autre")).constData()), 0);
    }
    const QStringList tAvant = Noms(dossier->path());
    const struct stat avant = Etat(sCible);
    const QByteArray octetsAvant = sCas.startsWith(u'0') ? LitTout(sCible) : QByteArray();

    QCOMPARE(Ecrit(sCible, OctetsCroissants(1000)), sRaison);
    QCOMPARE(Noms(dossier->path()), tAvant);
    QCOMPARE(Etat(sCible).st_mode, avant.st_mode);
    QCOMPARE(Etat(sCible).st_ino, avant.st_ino);
    if (sCas.startsWith(u'0'))
        QCOMPARE(LitTout(sCible), octetsAvant);
}

void TestEcriture::suivi_data()
{
    QTest::addColumn<int>("nAnnuleAu"); // the call that answers false; 0 for none
    QTest::addColumn<QList<qint64>>("tAppels");
    const qint64 nTotal = 9 * nMio + 5;
    QTest::newRow("jusqu'au bout") << 0 << QList<qint64>{4 * nMio, 8 * nMio, nTotal};
    QTest::newRow("annulé au deuxième bloc") << 2 << QList<qint64>{4 * nMio, 8 * nMio};
    QTest::newRow("annulé au dernier bloc") << 3 << QList<qint64>{4 * nMio, 8 * nMio, nTotal};
}

void TestEcriture::suivi()
{
    QFETCH(int, nAnnuleAu);
    QFETCH(QList<qint64>, tAppels);
    const QString sCible = Chemin("cible.bin");
    QVERIFY(EcritFichier(sCible, OctetsAnciens(3000)));
    const QByteArray octets = OctetsCroissants(int(9 * nMio + 5));
    QList<qint64> tVus;
    QSet<qint64> tTotaux;
    const QString sRaison = Ecrit(sCible, octets, [&](qint64 nEcrits, qint64 nTotal) {
        tVus << nEcrits;
        tTotaux << nTotal;
        return tVus.size() != nAnnuleAu;
    });
    QCOMPARE(tVus, tAppels);
    QCOMPARE(tTotaux, QSet<qint64>{octets.size()});
    QCOMPARE(sRaison, nAnnuleAu ? QStringLiteral("enregistrement annulé") : QString());
    QCOMPARE(LitTout(sCible), nAnnuleAu ? OctetsAnciens(3000) : octets);
    QCOMPARE(Noms(dossier->path()), QStringList{"cible.bin"});
}

void TestEcriture::panneEnCoursDEcriture_data()
{
    // A size limit makes a write stop short, then fail, as a failing device does; a
    // seccomp filter makes every fsync fail with EIO. Old file 3000 bytes, new 9 MiB.
    QTest::addColumn<qint64>("nLimite"); // 0: the fsyncs fail instead
    QTest::addColumn<QString>("sRaison");
    const QString sTropGros = QStringLiteral("fichier trop volumineux pour ce support");
    QTest::newRow("limite dans le premier bloc") << qint64(1000) << sTropGros;
    QTest::newRow("limite dans le deuxième bloc") << 5 * nMio + 7 << sTropGros;
    QTest::newRow("limite dans le dernier bloc, écriture courte") << 9 * nMio - 10 << sTropGros;
    QTest::newRow("synchronisation en échec") << qint64(0) << "erreur d'entrée-sortie du disque";
}

void TestEcriture::panneEnCoursDEcriture()
{
    QFETCH(qint64, nLimite);
    QFETCH(QString, sRaison);
    const QString sCible = Chemin("cible.bin");
    QVERIFY(EcritFichier(sCible, OctetsAnciens(3000)));
    Constat constat;
    QVERIFY(DansUnEnfant(
        [&] {
            if (!LimiteLaTaille(nLimite))
                return Saut(QStringLiteral("setrlimit refused"));
            if (nLimite == 0 && !FaitEchouerAppel(__NR_fsync, EIO))
                return Saut(QStringLiteral("a seccomp filter is not permitted here"));
            return Constate(Ecrit(sCible, OctetsCroissants(int(9 * nMio))), sCible);
        },
        constat));
    if (!constat.sSaut.isEmpty())
        QSKIP(qPrintable(constat.sSaut));
    QCOMPARE(constat.sRaison, sRaison);
    QCOMPARE(constat.octets, OctetsAnciens(3000));
    QCOMPARE(constat.tNoms, QStringList{"cible.bin"});
}

void TestEcriture::disquePlein_data()
{
    // On a tmpfs of 64 KiB whose root is not sticky; in place, the folder is closed to
    // the writer.
    QTest::addColumn<int>("nAncienne");
    QTest::addColumn<int>("nNouvelle");
    QTest::addColumn<bool>("bSurPlace");
    QTest::addColumn<QString>("sRaison");
    QTest::newRow("tient, pour témoin") << 20 * 1024 << 30 * 1024 << false << QString();
    QTest::newRow("plein en cours d'écriture") << 40 * 1024 << 40 * 1024 << false << "disque plein";
    QTest::newRow("plein dès le premier octet") << 62 * 1024 << 10 * 1024 << false << "disque plein";
    QTest::newRow("sur place, plein") << 20 * 1024 << 100 * 1024 << true << "disque plein";
}

void TestEcriture::disquePlein()
{
    QFETCH(int, nAncienne);
    QFETCH(int, nNouvelle);
    QFETCH(bool, bSurPlace);
    QFETCH(QString, sRaison);
    QVERIFY(QDir(dossier->path()).mkdir("petit"));
    ChangeDroits(dossier->path(), 0755);
    const QString sPetit = Chemin("petit");
    const QString sCible = sPetit + QStringLiteral("/cible.bin");
    Constat constat;
    QVERIFY(DansUnEnfant(
        [&] {
            const QByteArray sPetitC = QFile::encodeName(sPetit);
            if (const QString sSaut = MonteTmpfs(sPetit, "size=64k,mode=0755"); !sSaut.isEmpty())
                return Saut(sSaut);
            if (!EcritFichier(sCible, OctetsAnciens(nAncienne)))
                return Saut(QStringLiteral("the old file does not fit on the tmpfs"));
            if (bSurPlace && (::chmod(QFile::encodeName(sCible).constData(), 0666) != 0
                              || ::chmod(sPetitC.constData(), 0555) != 0 || !DevientSansPrivilege()))
                return Saut(QStringLiteral("no user to become for whom the folder is closed"));
            return Constate(Ecrit(sCible, OctetsCroissants(nNouvelle)), sCible);
        },
        constat));
    if (!constat.sSaut.isEmpty())
        QSKIP(qPrintable(constat.sSaut));
    QCOMPARE(constat.sRaison, sRaison);
    QCOMPARE(constat.octets, sRaison.isEmpty() ? OctetsCroissants(nNouvelle) : OctetsAnciens(nAncienne));
    QCOMPARE(constat.tNoms, QStringList{"cible.bin"});
}

void TestEcriture::dossierEnLectureSeule_data()
{
    QTest::addColumn<int>("nAncienne");
    QTest::addColumn<int>("nNouvelle");
    QTest::addColumn<int>("nDroits");
    QTest::addColumn<qint64>("nLimite"); // 0: none
    QTest::addColumn<QString>("sRaison");
    QTest::newRow("plus court, coupé") << 5000 << 1000 << 0666 << qint64(0) << QString();
    QTest::newRow("plus long, plusieurs blocs") << 1000 << int(9 * nMio) << 0666 << qint64(0) << QString();
    QTest::newRow("limite de taille, rien d'écrit")
        << 1000 << int(9 * nMio) << 0666 << qint64(5000) << "fichier trop volumineux pour ce support";
    QTest::newRow("fichier fermé à l'écrivain") << 1000 << 500 << 0644 << qint64(0) << "accès refusé";
}

void TestEcriture::dossierEnLectureSeule()
{
    QFETCH(int, nAncienne);
    QFETCH(int, nNouvelle);
    QFETCH(int, nDroits);
    QFETCH(qint64, nLimite);
    QFETCH(QString, sRaison);
    if (nDroits == 0644 && ::geteuid() != 0)
        QSKIP("a file of one's own with an owner write bit is writable; this row needs root and nobody");
    if (::geteuid() == 0 && !Personne())
        QSKIP("closing a folder to root needs the user nobody");
    QVERIFY(QDir(dossier->path()).mkdir("ferme"));
    ChangeDroits(dossier->path(), 0755);
    const QString sCible = Chemin("ferme/cible.bin");
    QVERIFY(EcritFichier(sCible, OctetsAnciens(nAncienne)));
    ChangeDroits(sCible, nDroits);
    ChangeDroits(Chemin("ferme"), 0555);
    const struct stat avant = Etat(sCible);
    Constat constat;
    QVERIFY(DansUnEnfant(
        [&] {
            if (!LimiteLaTaille(nLimite))
                return Saut(QStringLiteral("setrlimit refused"));
            if (!DevientSansPrivilege())
                return Saut(QStringLiteral("cannot become nobody"));
            return Constate(Ecrit(sCible, OctetsCroissants(nNouvelle)), sCible);
        },
        constat));
    ChangeDroits(Chemin("ferme"), 0755);
    if (!constat.sSaut.isEmpty())
        QSKIP(qPrintable(constat.sSaut));
    QCOMPARE(constat.sRaison, sRaison);
    QCOMPARE(constat.octets, sRaison.isEmpty() ? OctetsCroissants(nNouvelle) : OctetsAnciens(nAncienne));
    QCOMPARE(constat.tNoms, QStringList{"cible.bin"});
    QCOMPARE(constat.nInode, qint64(avant.st_ino));
    QCOMPARE(Etat(sCible).st_mode, avant.st_mode);
    QCOMPARE(Etat(sCible).st_uid, avant.st_uid);
}

void TestEcriture::processusTue_data()
{
    // The child stops in the progress callback and is killed there; 12 MiB is 3 blocks.
    // bSansNom: the child's system refuses unnamed files, so its new file has a name.
    // bSurPlace: the file has a second name, so it is written in place.
    QTest::addColumn<int>("nTueAu");
    QTest::addColumn<bool>("bSansNom");
    QTest::addColumn<bool>("bSurPlace");
    QTest::newRow("après le premier bloc") << 1 << false << false;
    QTest::newRow("après le dernier bloc, avant la synchronisation") << 3 << false << false;
    QTest::newRow("fichier nommé, après le premier bloc") << 1 << true << false;
    QTest::newRow("fichier nommé, après le dernier bloc") << 3 << true << false;
    QTest::newRow("sur place, après le premier bloc") << 1 << false << true;
    QTest::newRow("sur place, après le deuxième bloc") << 2 << false << true;
}

// A save killed with SIGKILL leaves the old file whole and, at most, its own hidden
// file, which the next save in the folder removes; the file of a save still running
// elsewhere (locked) stays. Killed in place, it leaves the new bytes as far as its
// writes came, the file no longer than they made it: the room reserved beforehand
// does not lengthen it.
void TestEcriture::processusTue()
{
    QFETCH(int, nTueAu);
    QFETCH(bool, bSansNom);
    QFETCH(bool, bSurPlace);
    const QString sCible = Chemin("cible.bin");
    QVERIFY(EcritFichier(sCible, OctetsAnciens(3000)));
    if (bSurPlace)
        QCOMPARE(::link(QFile::encodeName(sCible).constData(), QFile::encodeName(Chemin("lien")).constData()), 0);
    int tTube[2];
    QCOMPARE(::pipe(tTube), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tTube[0]);
        if (bSansNom && !RefuseFichiersSansNom())
            ::_exit(2);
        int nAppels = 0;
        Ecrit(sCible, OctetsCroissants(int(12 * nMio)), [&](qint64, qint64) {
            if (++nAppels == nTueAu) {
                static_cast<void>(::write(tTube[1], "x", 1));
                for (;;)
                    ::pause();
            }
            return true;
        });
        ::_exit(1);
    }
    ::close(tTube[1]);
    char c = 0;
    const ssize_t nLu = ::read(tTube[0], &c, 1);
    ::close(tTube[0]);
    ::kill(pid, SIGKILL);
    int nEtat = 0;
    ::waitpid(pid, &nEtat, 0);
    if (WIFEXITED(nEtat) && WEXITSTATUS(nEtat) == 2)
        QSKIP("a seccomp filter is not permitted here");
    QCOMPARE(nLu, ssize_t(1));
    QVERIFY(WIFSIGNALED(nEtat) && WTERMSIG(nEtat) == SIGKILL);

    if (bSurPlace) {
        QCOMPARE(LitTout(sCible), OctetsCroissants(int(12 * nMio)).left(int(nTueAu * 4 * nMio)));
        QCOMPARE(Noms(dossier->path()), (QStringList{"cible.bin", "lien"}));
        return;
    }
    QCOMPARE(LitTout(sCible), OctetsAnciens(3000));
    QStringList tNoms = Noms(dossier->path());
    QVERIFY(tNoms.removeOne("cible.bin"));
    QCOMPARE(tNoms.size(), bSansNom ? 1 : 0);
    const QRegularExpression cache(QStringLiteral("^\\.byteloupe-[0-9a-f]+\\.tmp$"));
    for (const QString& sNom : tNoms)
        QVERIFY2(cache.match(sNom).hasMatch(), qPrintable(sNom));

    // A save running in another process holds its file locked.
    const QString sVivant = Chemin(".byteloupe-1234abcd.tmp");
    QVERIFY(EcritFichier(sVivant, "en cours"));
    const int fdVivant = ::open(QFile::encodeName(sVivant).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fdVivant >= 0);
    QCOMPARE(::flock(fdVivant, LOCK_EX), 0);
    const pid_t pidVivant = ::fork();
    if (pidVivant == 0) {
        for (;;)
            ::pause();
    }
    ::close(fdVivant);

    QCOMPARE(Ecrit(sCible, OctetsCroissants(1000)), QString());
    QCOMPARE(LitTout(sCible), OctetsCroissants(1000));
    const QStringList tApres = Noms(dossier->path());
    ::kill(pidVivant, SIGKILL);
    ::waitpid(pidVivant, nullptr, 0);
    QCOMPARE(tApres, (QStringList{".byteloupe-1234abcd.tmp", "cible.bin"}));
}

QTEST_GUILESS_MAIN(TestEcriture)
#include "test_ecriture.moc"
