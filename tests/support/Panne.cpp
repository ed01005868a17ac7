// Faults at the system calls of one file, for a test process started with this library
// in LD_PRELOAD. Everything else passes through untouched. The file is named by
// BYTELOUPE_PANNE_CHEMIN; what happens to it by:
//   BYTELOUPE_PANNE_TUBE=path    at its first open, the FIFO at path is renamed over it
//                                just before the system opens it;
//   BYTELOUPE_PANNE_ERREUR=o:e   a read at position o or beyond fails with errno e, or
//                                finds the end of the file when e is 0;
//   BYTELOUPE_PANNE_AJOUT=n      its first read is preceded by n bytes appended to it;
//   BYTELOUPE_PANNE_LENTEUR=ms   each of its reads first waits ms milliseconds;
//   BYTELOUPE_PANNE_TAILLE=n     fstat says it holds n bytes, as /proc says 0;
//   BYTELOUPE_PANNE_PENDANT=a:c  the call a stalls while the shell command c runs to its
//                                end (another program, at that exact moment), where a is
//                                ouverture (an open of the file for writing), ecriture
//                                (a pwrite to it), fsync (of any file) or lecture@o (a
//                                read of it at position o); the command runs without
//                                this shim;
//   BYTELOUPE_PANNE_FOIS=n       …at the first n such calls (1 when not set);
//   BYTELOUPE_PANNE_ECHEC=a:n:e  the n-th call a (from 1) fails with errno e, doing
//                                nothing, where a is ecriture (a pwrite to the file),
//                                fsync (of the file) or fsync-dossier (of a folder).
// byteloupe_panne_lectures() tells how many reads of it began.

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

extern "C" char** environ;

namespace {

std::atomic<int> nDescripteur{-1};
std::atomic<long> nLectures{0};
std::atomic<bool> bTubePose{false};
std::atomic<bool> bAjoutFait{false};
std::atomic<int> nPendantFaits{0};
std::atomic<int> nEchecsVus{0};

const char* Reglage(const char* sNom)
{
    const char* s = std::getenv(sNom);
    return s && *s ? s : nullptr;
}

bool EstLeFichier(const char* sChemin)
{
    const char* sCible = Reglage("BYTELOUPE_PANNE_CHEMIN");
    return sCible && sChemin && std::strcmp(sChemin, sCible) == 0;
}

void AvantOuverture(const char* sChemin)
{
    const char* sTube = Reglage("BYTELOUPE_PANNE_TUBE");
    if (sTube && EstLeFichier(sChemin) && !bTubePose.exchange(true))
        ::rename(sTube, sChemin);
}

int ApresOuverture(const char* sChemin, int fd)
{
    if (fd >= 0 && EstLeFichier(sChemin))
        nDescripteur = fd;
    return fd;
}

void Ajoute(const char* sChemin, long n)
{
    using Ouvre = int (*)(const char*, int, ...);
    static const auto ouvre = reinterpret_cast<Ouvre>(::dlsym(RTLD_NEXT, "open"));
    const int fd = ouvre(sChemin, O_WRONLY | O_APPEND | O_CLOEXEC);
    for (long i = 0; fd >= 0 && i < n; ++i) {
        const char c = char('A' + i % 26);
        if (::write(fd, &c, 1) != 1)
            break;
    }
    if (fd >= 0)
        ::close(fd);
}

// Runs the command of BYTELOUPE_PANNE_PENDANT when sAppel is its call, the calling
// thread waiting for it: its environment is this process's without the shim.
void Pendant(const char* sAppel)
{
    const char* s = Reglage("BYTELOUPE_PANNE_PENDANT");
    const char* sDeux = s ? std::strchr(s, ':') : nullptr;
    if (!sDeux || std::strncmp(s, sAppel, std::size_t(sDeux - s)) != 0 || sAppel[sDeux - s] != '\0')
        return;
    const char* sFois = Reglage("BYTELOUPE_PANNE_FOIS");
    if (nPendantFaits.fetch_add(1) >= (sFois ? std::atoi(sFois) : 1))
        return;
    char* tEnvironnement[512];
    int n = 0;
    for (char** e = environ; *e && n < 511; ++e) {
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0 && std::strncmp(*e, "BYTELOUPE_PANNE_", 16) != 0)
            tEnvironnement[n++] = *e;
    }
    tEnvironnement[n] = nullptr;
    char sSh[] = "/bin/sh", sC[] = "-c";
    char* tArguments[] = {sSh, sC, const_cast<char*>(sDeux + 1), nullptr};
    pid_t pid;
    int nEtat = 0;
    if (::posix_spawn(&pid, sSh, nullptr, nullptr, tArguments, tEnvironnement) == 0)
        ::waitpid(pid, &nEtat, 0);
}

// Whether this call sAppel is the one BYTELOUPE_PANNE_ECHEC makes fail; errno is set then.
bool Echoue(const char* sAppel)
{
    const char* s = Reglage("BYTELOUPE_PANNE_ECHEC");
    const char* sDeux = s ? std::strchr(s, ':') : nullptr;
    if (!sDeux || std::strncmp(s, sAppel, std::size_t(sDeux - s)) != 0 || sAppel[sDeux - s] != '\0')
        return false;
    int nRang = 0, nErreur = 0;
    if (std::sscanf(sDeux + 1, "%d:%d", &nRang, &nErreur) != 2 || nEchecsVus.fetch_add(1) + 1 != nRang)
        return false;
    errno = nErreur;
    return true;
}

bool EstSuivi(int fd)
{
    return fd >= 0 && fd == nDescripteur.load();
}

// Before a read of the file: the fault it is due, if any. True when the read must not
// happen; *pResultat is then what it returns.
bool AvantLecture(off_t nPosition, ssize_t* pResultat)
{
    nLectures.fetch_add(1);
    char sLecture[40];
    std::snprintf(sLecture, sizeof sLecture, "lecture@%lld", static_cast<long long>(nPosition));
    Pendant(sLecture);
    if (const char* s = Reglage("BYTELOUPE_PANNE_LENTEUR")) {
        const long nMs = std::atol(s);
        const timespec duree{nMs / 1000, (nMs % 1000) * 1000000};
        ::nanosleep(&duree, nullptr);
    }
    if (const char* s = Reglage("BYTELOUPE_PANNE_AJOUT"); s && !bAjoutFait.exchange(true))
        Ajoute(Reglage("BYTELOUPE_PANNE_CHEMIN"), std::atol(s));
    if (const char* s = Reglage("BYTELOUPE_PANNE_ERREUR")) {
        long long nDebut = 0;
        int nErreur = 0;
        if (std::sscanf(s, "%lld:%d", &nDebut, &nErreur) == 2 && nPosition >= nDebut) {
            errno = nErreur;
            *pResultat = nErreur ? -1 : 0;
            return true;
        }
    }
    return false;
}

template <typename Fonction>
Fonction Suivante(const char* sNom)
{
    return reinterpret_cast<Fonction>(::dlsym(RTLD_NEXT, sNom));
}

mode_t ModeDe(int nDrapeaux, va_list& arguments)
{
    return (nDrapeaux & O_CREAT) || (nDrapeaux & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

// Every open goes to the system through openat64, which does what each of the others does.
int Ouvre(int nDossier, const char* sChemin, int nDrapeaux, mode_t mode)
{
    AvantOuverture(sChemin);
    if (EstLeFichier(sChemin) && (nDrapeaux & O_ACCMODE) != O_RDONLY)
        Pendant("ouverture");
    static const auto suivante = Suivante<int (*)(int, const char*, int, ...)>("openat64");
    return ApresOuverture(sChemin, suivante(nDossier, sChemin, nDrapeaux, mode));
}

} // namespace

extern "C" {

long byteloupe_panne_lectures()
{
    return nLectures.load();
}

// open, open64, openat and openat64 alike, the folder's parameter (if any) given after
// the name: the mode follows the flags only when they may create a file.
#define BYTELOUPE_OUVERTURE(nom, dossier, ...)                                                                         \
    int nom(__VA_ARGS__ const char* sChemin, int nDrapeaux, ...)                                                       \
    {                                                                                                                  \
        va_list arguments;                                                                                             \
        va_start(arguments, nDrapeaux);                                                                                \
        const mode_t mode = ModeDe(nDrapeaux, arguments);                                                              \
        va_end(arguments);                                                                                             \
        return Ouvre(dossier, sChemin, nDrapeaux, mode);                                                               \
    }
BYTELOUPE_OUVERTURE(open, AT_FDCWD)
BYTELOUPE_OUVERTURE(open64, AT_FDCWD)
BYTELOUPE_OUVERTURE(openat, nDossier, int nDossier,)
BYTELOUPE_OUVERTURE(openat64, nDossier, int nDossier,)

#define BYTELOUPE_LECTURE_A(nom)                                                                                       \
    ssize_t nom(int fd, void* p, size_t n, off_t nPosition)                                                            \
    {                                                                                                                  \
        ssize_t nResultat = 0;                                                                                         \
        if (EstSuivi(fd) && AvantLecture(nPosition, &nResultat))                                                   \
            return nResultat;                                                                                          \
        static const auto suivante = Suivante<ssize_t (*)(int, void*, size_t, off_t)>(#nom);                           \
        return suivante(fd, p, n, nPosition);                                                                          \
    }
BYTELOUPE_LECTURE_A(pread)
BYTELOUPE_LECTURE_A(pread64)

#define BYTELOUPE_ECRITURE_A(nom)                                                                                      \
    ssize_t nom(int fd, const void* p, size_t n, off_t nPosition)                                                      \
    {                                                                                                                  \
        if (EstSuivi(fd))                                                                                              \
            Pendant("ecriture");                                                                                       \
        if (EstSuivi(fd) && Echoue("ecriture"))                                                                        \
            return -1;                                                                                                 \
        static const auto suivante = Suivante<ssize_t (*)(int, const void*, size_t, off_t)>(#nom);                     \
        return suivante(fd, p, n, nPosition);                                                                          \
    }
BYTELOUPE_ECRITURE_A(pwrite)
BYTELOUPE_ECRITURE_A(pwrite64)

int fsync(int fd)
{
    Pendant("fsync");
    struct stat etat;
    const bool bDossier = ::fstat(fd, &etat) == 0 && S_ISDIR(etat.st_mode);
    if (bDossier ? Echoue("fsync-dossier") : EstSuivi(fd) && Echoue("fsync"))
        return -1;
    static const auto suivante = Suivante<int (*)(int)>("fsync");
    return suivante(fd);
}

ssize_t read(int fd, void* p, size_t n)
{
    ssize_t nResultat = 0;
    if (EstSuivi(fd) && AvantLecture(::lseek(fd, 0, SEEK_CUR), &nResultat))
        return nResultat;
    static const auto suivante = Suivante<ssize_t (*)(int, void*, size_t)>("read");
    return suivante(fd, p, n);
}

#define BYTELOUPE_ETAT(nom, type)                                                                                      \
    int nom(int fd, struct type* pEtat)                                                                                \
    {                                                                                                                  \
        static const auto suivante = Suivante<int (*)(int, struct type*)>(#nom);                                       \
        const int nResultat = suivante(fd, pEtat);                                                                     \
        if (const char* s = Reglage("BYTELOUPE_PANNE_TAILLE"); s && nResultat == 0 && EstSuivi(fd))                   \
            pEtat->st_size = std::atoll(s);                                                                            \
        return nResultat;                                                                                              \
    }
BYTELOUPE_ETAT(fstat, stat)
BYTELOUPE_ETAT(fstat64, stat64)

int close(int fd)
{
    int nSuivi = fd;
    if (fd >= 0)
        nDescripteur.compare_exchange_strong(nSuivi, -1);
    static const auto suivante = Suivante<int (*)(int)>("close");
    return suivante(fd);
}

} // extern "C"
