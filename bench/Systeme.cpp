#include "bench/Systeme.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Writes a text to a file of /proc; false where the system does not allow it.
bool EcritProc(const char* sChemin, const char* sTexte)
{
    const int fd = ::open(sChemin, O_WRONLY | O_CLOEXEC);
    const auto n = static_cast<ssize_t>(std::strlen(sTexte));
    const bool bFait = fd >= 0 && ::write(fd, sTexte, static_cast<std::size_t>(n)) == n;
    if (fd >= 0)
        ::close(fd);
    return bFait;
}

} // namespace

// The files' pages only: the folder that the open dialog has just listed stays known to
// the system, as it does for a user who has just browsed it; the file's bytes are what
// must come from the disk.
bool VideCache()
{
    ::sync();
    return EcritProc("/proc/sys/vm/drop_caches", "1\n");
}

qint64 Pic()
{
    QFile etat(QStringLiteral("/proc/self/status"));
    if (!etat.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (QByteArray sLigne = etat.readLine(); !sLigne.isEmpty(); sLigne = etat.readLine()) {
        if (sLigne.startsWith("VmHWM:"))
            return sLigne.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

bool RemetPicAZero()
{
    return EcritProc("/proc/self/clear_refs", "5\n");
}
