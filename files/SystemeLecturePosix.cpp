#include "files/SystemeLecture.h"

#include "files/IdentiteFichierPosix.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

GenreFichier GenreDuMode(mode_t mode)
{
    if (S_ISREG(mode))
        return GenreFichier::Ordinaire;
    if (S_ISDIR(mode))
        return GenreFichier::Dossier;
    if (S_ISFIFO(mode) || S_ISSOCK(mode))
        return GenreFichier::Tube;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return GenreFichier::Peripherique;
    return GenreFichier::Autre;
}

} // namespace

int FichierSysteme::Ouvre(const QString& sChemin)
{
    Ferme();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, and some
    // devices wait for a carrier; the genre, read from the descriptor, refuses them next.
    const int fd = ::open(QFile::encodeName(sChemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    nPoignee = fd;
    return 0;
}

int FichierSysteme::Decrit(const QString& sChemin, DescriptionFichier& description) const
{
    struct stat etat;
    if (::fstat(static_cast<int>(nPoignee), &etat) != 0)
        return errno;
    description.genre = GenreDuMode(etat.st_mode);
    description.nTaille = etat.st_size;
    description.identite = IdentiteDe(etat);
    NoteLien(QFile::encodeName(sChemin), description.identite);
    return 0;
}

qint64 FichierSysteme::LitA(void* pDestination, qint64 nOctets, qint64 nPosition) const
{
    ssize_t n;
    do
        n = ::pread(static_cast<int>(nPoignee), pDestination, static_cast<std::size_t>(nOctets), nPosition);
    while (n < 0 && errno == EINTR);
    return n < 0 ? -qint64(errno) : qint64(n);
}

void FichierSysteme::Ferme() noexcept
{
    if (nPoignee >= 0)
        ::close(static_cast<int>(std::exchange(nPoignee, -1)));
}
