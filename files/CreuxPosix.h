#pragma once

#include "files/EcritureCommune.h"

#include <vector>

// Holes kept: a page of zeros is not written where the file already reads zeros
// without holding them (a hole, or past its end), so that a sparse document stays
// sparse, whether written to a new file or in place.

// Where a file holds data, as SEEK_DATA and SEEK_HOLE tell, in the order of the file;
// the whole file where the system cannot tell. Past its end, nothing.
class CarteDonnees
{
public:
    // A new, empty file: holes everywhere.
    CarteDonnees() = default;
    CarteDonnees(int fd, qint64 nTaille);

    // Whether [nDebut, nFin) lies wholly in holes.
    bool EstUnTrou(qint64 nDebut, qint64 nFin) const;

private:
    std::vector<Suite> tDonnees;
};

// Writes the bytes of [nDebut, nFin) (which starts on a page), the pages of zeros that
// lie in holes skipped; 0 or the error. *pFaits counts the bytes written.
int EcritBlocCreux(int fd, const std::uint8_t* pOctets, qint64 nDebut, qint64 nFin, const CarteDonnees& carte,
                   qint64* pFaits = nullptr);

// Reserves the room of every page of the nTaille bytes at pOctets that will be written
// where the file has a hole, and nothing else: what a full disk would refuse is found
// before a byte changes, as is a length past the process's limit. The file keeps its
// length: killed then, it is as it was. 0, or the error (a file system that cannot
// reserve: 0).
int ReserveTrous(int fd, const std::uint8_t* pOctets, qint64 nTaille, const CarteDonnees& carte);

// The length a file of nAncienne bytes has once the whole of the nTaille bytes at pOctets
// is written over it with its holes kept, the pages skipped at the end not counted and
// before any change of length: what no other program changed, it is.
qint64 LongueurApresEcriture(const std::uint8_t* pOctets, qint64 nTaille, qint64 nAncienne, const CarteDonnees& carte);

// Reserves the room of every page that the runs (within the file's nTaille bytes) will
// be written into where the file has a hole, as ReserveTrous does for a whole write.
int ReserveSuites(int fd, const std::vector<Suite>& tSuites, qint64 nTaille);

// Writes nTaille bytes from pOctets to a new, empty file, leaving a hole wherever an
// aligned page holds only zeros, then sets the length. Reports after each block of
// nTailleBlocEcriture; a false answer cancels. Returns 0, or the error; ECANCELED when
// cancelled.
int EcritCreux(int fd, const std::uint8_t* pOctets, qint64 nTaille, const SuiviEcriture& suivi);
