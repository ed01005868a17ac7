#include "bench/LecturesNues.h"

#include "bench/Tableau.h"

#include <QFile>

#include <algorithm>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr qint64 nAlignement = 2 * 1024 * 1024;

// Reads [nDebut, nFin) of the file at its place in pDestination; the bytes read.
qint64 LitPartie(int fd, char* pDestination, qint64 nDebut, qint64 nFin)
{
    qint64 nPosition = nDebut;
    for (ssize_t n = 1; n > 0 && nPosition < nFin; nPosition += n)
        n = std::max<ssize_t>(0, ::pread(fd, pDestination + nPosition, std::size_t(nFin - nPosition), nPosition));
    return nPosition - nDebut;
}

void VerifieLus(const char* sQuoi, qint64 nLus, qint64 nTaille)
{
    if (nLus != nTaille)
        Signale(QStringLiteral("%1 incomplète : %2 octets sur %3").arg(QLatin1String(sQuoi)).arg(nLus).arg(nTaille));
}

} // namespace

TamponNu::TamponNu(qint64 nTaille, bool bGrandesPages) : nTaille(nTaille)
{
    void* p = ::mmap(nullptr, std::size_t(nTaille), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    pDonnees = p == MAP_FAILED ? nullptr : static_cast<char*>(p);
    if (pDonnees && bGrandesPages)
        ::madvise(pDonnees, std::size_t(nTaille), MADV_HUGEPAGE);
}

TamponNu::~TamponNu()
{
    if (pDonnees)
        ::munmap(pDonnees, std::size_t(nTaille));
}

double LectureNueAlignee(const QString& sChemin, qint64 nTaille, std::unique_ptr<TamponNu>& tampon)
{
    const QByteArray sNom = QFile::encodeName(sChemin);
    qint64 nLus = 0;
    const double d = Chronometre([&] {
        const int fd = ::open(sNom.constData(), O_RDONLY | O_CLOEXEC);
        tampon = std::make_unique<TamponNu>(nTaille);
        for (ssize_t n = 1; fd >= 0 && n > 0 && nLus < nTaille; nLus += n)
            n = std::max<ssize_t>(0, ::read(fd, tampon->Donnees() + nLus, std::size_t(nTaille - nLus)));
        ::close(fd);
    });
    VerifieLus("lecture nue alignée", nLus, nTaille);
    return d;
}

double LectureNueParallele(const QString& sChemin, qint64 nTaille, int nFils, bool bGrandesPages,
                           std::unique_ptr<TamponNu>& tampon)
{
    const QByteArray sNom = QFile::encodeName(sChemin);
    const qint64 nPartie = (nTaille / nFils + nAlignement - 1) / nAlignement * nAlignement;
    std::vector<qint64> tLus(std::size_t(nFils), 0);
    const double d = Chronometre([&] {
        const int fd = ::open(sNom.constData(), O_RDONLY | O_CLOEXEC);
        tampon = std::make_unique<TamponNu>(nTaille, bGrandesPages);
        std::vector<std::thread> tFils;
        for (int i = 0; i < nFils; ++i) {
            const qint64 nDebut = std::min(nTaille, i * nPartie);
            tFils.emplace_back([&, i, nDebut] {
                tLus[std::size_t(i)] = LitPartie(fd, tampon->Donnees(), nDebut, std::min(nTaille, nDebut + nPartie));
            });
        }
        for (std::thread& fil : tFils)
            fil.join();
        ::close(fd);
    });
    qint64 nLus = 0;
    for (const qint64 n : tLus)
        nLus += n;
    VerifieLus("lecture nue parallèle", nLus, nTaille);
    return d;
}
