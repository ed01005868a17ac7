#include "tests/support/Enfant.h"

#include <QDataStream>
#include <QFile>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool EcritTout(int fd, const QByteArray& octets)
{
    for (qsizetype n = 0; n < octets.size();) {
        const ssize_t k = ::write(fd, octets.constData() + n, octets.size() - n);
        if (k <= 0)
            return false;
        n += k;
    }
    return true;
}

bool EcritDans(const char* sFichier, const QByteArray& texte)
{
    QFile fichier(QString::fromLatin1(sFichier));
    return fichier.open(QIODevice::WriteOnly) && fichier.write(texte) == texte.size() && fichier.flush();
}

QDataStream& operator<<(QDataStream& flux, const Constat& c)
{
    return flux << c.sSaut << c.sRaison << c.bIncomplet << c.octets << c.tNoms << c.nInode << c.nAlloue;
}

QDataStream& operator>>(QDataStream& flux, Constat& c)
{
    return flux >> c.sSaut >> c.sRaison >> c.bIncomplet >> c.octets >> c.tNoms >> c.nInode >> c.nAlloue;
}

bool InstalleFiltre(sock_filter* tFiltre, unsigned short nInstructions)
{
    const sock_fprog programme{nInstructions, tFiltre};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programme) == 0;
}

// A mount namespace of its own, through a user namespace where a plain user may have
// one (there the child is root of the namespace alone).
bool PrendEspaceDeMontage()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    const QByteArray sUid = QByteArray::number(::geteuid());
    const QByteArray sGid = QByteArray::number(::getegid());
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && EcritDans("/proc/self/setgroups", "deny")
        && EcritDans("/proc/self/uid_map", "0 " + sUid + " 1") && EcritDans("/proc/self/gid_map", "0 " + sGid + " 1");
}

} // namespace

Constat Saut(const QString& sPourquoi)
{
    Constat constat;
    constat.sSaut = sPourquoi;
    return constat;
}

bool DansUnEnfant(const std::function<Constat()>& corps, Constat& constat)
{
    int tTube[2];
    if (::pipe(tTube) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tTube[0]);
        QByteArray message;
        QDataStream flux(&message, QIODevice::WriteOnly);
        flux << corps();
        ::_exit(EcritTout(tTube[1], message) ? 0 : 1);
    }
    ::close(tTube[1]);
    QByteArray message;
    char tBloc[65536];
    for (ssize_t n; (n = ::read(tTube[0], tBloc, sizeof tBloc)) > 0;)
        message.append(tBloc, n);
    ::close(tTube[0]);
    int nEtat = 0;
    ::waitpid(pid, &nEtat, 0);
    QDataStream flux(message);
    flux >> constat;
    return WIFEXITED(nEtat) && WEXITSTATUS(nEtat) == 0 && flux.status() == QDataStream::Ok;
}

QString MonteTmpfs(const QString& sDossier, const QByteArray& sOptions)
{
    if (!PrendEspaceDeMontage() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", QFile::encodeName(sDossier).constData(), "tmpfs", 0, sOptions.constData()) != 0)
        return QStringLiteral("a private mount namespace with a tmpfs is not permitted here (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

bool FaitEchouerAppel(long nAppel, int nErreur)
{
    sock_filter tFiltre[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nAppel), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<unsigned>(nErreur)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return InstalleFiltre(tFiltre, std::size(tFiltre));
}

bool RefuseFichiersSansNom()
{
    // The flags are openat's third argument; their low word holds O_TMPFILE's own bit
    // (O_TMPFILE also has O_DIRECTORY's, which an open of a folder carries).
    sock_filter tFiltre[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return InstalleFiltre(tFiltre, std::size(tFiltre));
}
