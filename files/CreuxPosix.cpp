#include "files/CreuxPosix.h"

#include "files/DescripteurPosix.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qint64 nTaillePage = 4096;

bool QueDesZeros(const std::uint8_t* p, qint64 n)
{
    return n > 0 && p[0] == 0 && std::memcmp(p, p + 1, static_cast<size_t>(n - 1)) == 0;
}

// A page that need not be written: zeros where the file reads zeros already.
bool Sautee(const std::uint8_t* pOctets, qint64 o, qint64 n, const CarteDonnees& carte)
{
    return QueDesZeros(pOctets + o, n) && carte.EstUnTrou(o, o + n);
}

} // namespace

CarteDonnees::CarteDonnees(int fd, qint64 nTaille)
{
    for (off_t o = 0; o < nTaille;) {
        const off_t nDonnee = ::lseek(fd, o, SEEK_DATA);
        if (nDonnee < 0) {
            // ENXIO: no data from o to the end. Anything else: the system cannot tell.
            if (errno != ENXIO)
                tDonnees.assign(1, Suite{0, nTaille});
            return;
        }
        off_t nTrou = ::lseek(fd, nDonnee, SEEK_HOLE);
        if (nTrou < 0)
            nTrou = nTaille;
        tDonnees.push_back({nDonnee, std::min<qint64>(nTrou, nTaille) - nDonnee});
        o = nTrou;
    }
}

bool CarteDonnees::EstUnTrou(qint64 nDebut, qint64 nFin) const
{
    // The first range of data that ends after nDebut must start at nFin or later.
    const auto p = std::upper_bound(tDonnees.begin(), tDonnees.end(), nDebut,
                                    [](qint64 o, const Suite& s) { return o < s.nDebut + s.nLongueur; });
    return p == tDonnees.end() || p->nDebut >= nFin;
}

int EcritBlocCreux(int fd, const std::uint8_t* pOctets, qint64 nDebut, qint64 nFin, const CarteDonnees& carte,
                   qint64* pFaits)
{
    qint64 nFaits = 0;
    qint64 nAEcrire = nDebut; // the first byte not yet written nor skipped
    const auto ecrit = [&](qint64 nJusqua) {
        qint64 n = 0;
        const int nErreur = EcritA(fd, pOctets + nAEcrire, nJusqua - nAEcrire, nAEcrire, &n);
        nFaits += n;
        return nErreur;
    };
    int nErreur = 0;
    for (qint64 o = nDebut; o < nFin && nErreur == 0; o += nTaillePage) {
        const qint64 n = std::min(nTaillePage, nFin - o);
        if (!Sautee(pOctets, o, n, carte))
            continue;
        if (o > nAEcrire)
            nErreur = ecrit(o);
        nAEcrire = o + n;
    }
    if (nErreur == 0 && nFin > nAEcrire)
        nErreur = ecrit(nFin);
    if (pFaits)
        *pFaits = nFaits;
    return nErreur;
}

int ReserveTrous(int fd, const std::uint8_t* pOctets, qint64 nTaille, const CarteDonnees& carte)
{
    // The room is taken without lengthening the file, which the process's limit on the
    // length of files does not see: a write past it would fail half-way.
    rlimit limite;
    if (::getrlimit(RLIMIT_FSIZE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY && rlim_t(nTaille) > limite.rlim_cur)
        return EFBIG;
    qint64 nDebutSuite = -1; // the start of the run of pages to reserve, if one is open
    for (qint64 o = 0;; o += nTaillePage) {
        const qint64 n = std::clamp<qint64>(nTaille - o, 0, nTaillePage);
        const bool bAReserver = n > 0 && !QueDesZeros(pOctets + o, n) && carte.EstUnTrou(o, o + n);
        if (bAReserver && nDebutSuite < 0)
            nDebutSuite = o;
        if (!bAReserver && nDebutSuite >= 0) {
            if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, nDebutSuite, std::min(o, nTaille) - nDebutSuite) != 0)
                return errno == EOPNOTSUPP ? 0 : errno;
            nDebutSuite = -1;
        }
        if (n == 0)
            return 0;
    }
}

qint64 LongueurApresEcriture(const std::uint8_t* pOctets, qint64 nTaille, qint64 nAncienne, const CarteDonnees& carte)
{
    qint64 o = nTaille - 1 - (nTaille - 1) % nTaillePage; // the last page
    while (o >= 0 && Sautee(pOctets, o, std::min(nTaillePage, nTaille - o), carte))
        o -= nTaillePage;
    return std::max(nAncienne, std::min(o + nTaillePage, nTaille));
}

int ReserveSuites(int fd, const std::vector<Suite>& tSuites, qint64 nTaille)
{
    for (const Suite& suite : tSuites) {
        const qint64 nDebut = suite.nDebut - suite.nDebut % nTaillePage;
        const qint64 nFin = std::min(nTaille, suite.nDebut + suite.nLongueur + nTaillePage - 1
                                                  - (suite.nDebut + suite.nLongueur - 1) % nTaillePage);
        // SEEK_HOLE finds the first hole from nDebut on (the end of the file when none).
        const off_t nTrou = ::lseek(fd, nDebut, SEEK_HOLE);
        if (nTrou < 0 || nTrou >= nFin)
            continue;
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, nDebut, nFin - nDebut) != 0)
            return errno == EOPNOTSUPP ? 0 : errno;
    }
    return 0;
}

int EcritCreux(int fd, const std::uint8_t* pOctets, qint64 nTaille, const SuiviEcriture& suivi)
{
    const CarteDonnees vide;
    for (qint64 nEcrits = 0; nEcrits < nTaille;) {
        const qint64 nBloc = std::min(nTailleBlocEcriture, nTaille - nEcrits);
        if (const int nErreur = EcritBlocCreux(fd, pOctets, nEcrits, nEcrits + nBloc, vide))
            return nErreur;
        PousseVersLeDisque(fd, nEcrits, nBloc);
        nEcrits += nBloc;
        if (suivi.avance && !suivi.avance(nEcrits, nTaille))
            return ECANCELED;
    }
    return ::ftruncate(fd, nTaille) == 0 ? 0 : errno;
}
