#pragma once

#include "files/EcritureCommune.h"

#include <QByteArray>

#include <sys/stat.h>
#include <sys/types.h>

// What the POSIX writer's files share: a descriptor closed with its owner, and the one
// way bytes go to a file.

class Descripteur
{
public:
    explicit Descripteur(int fd = -1) : fd(fd) {}
    ~Descripteur() { Ferme(); }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;

    // 0, or the error the system reports on closing (some file systems report late
    // write errors there).
    int Ferme();

    int fd;
};

// Writes n bytes at nPosition, going on after a short write so that the error behind
// it (a full disk) is the one reported; 0 or the error. *pFaits, when given, counts
// the bytes that reached the file before an error.
int EcritA(int fd, const std::uint8_t* p, qint64 n, qint64 nPosition, qint64* pFaits = nullptr);

// Sends the block just written on to the disk and waits for the one nBlocsEnVol
// blocks before it, so that the progress shown is the disk's own and the closing fsync
// finds little left to do, while the disk always has a few blocks queued. A failure
// here shows again in that fsync.
constexpr qint64 nBlocsEnVol = 4;
void PousseVersLeDisque(int fd, qint64 nDebut, qint64 nBloc);

// The two descriptions are of one file, changed or not (CompareIdentite).
bool MemeFichier(const struct stat& a, const struct stat& b);

// The end of every save: the file written, as its descriptor fd describes it after the
// last write, must have the document's length; the result then carries its identity.
// Anything else (another program cut or lengthened it meanwhile) is a failure that may
// have left the file incomplete, which carries the identity too.
ResultatEcriture ConstateEcrit(int fd, const DemandeEcriture& demande);

ResultatEcriture EchecSysteme(int nErreur, bool bPeutEtreIncomplet = false);

// The folder part and the last name of a path, as the system spells them.
QByteArray DossierDe(const QByteArray& sChemin);
QByteArray NomDe(const QByteArray& sChemin);
