#pragma once

#include "files/LectureFichier.h"

#include <QtGlobal>

#include <cstdint>

class FichierSysteme;

// How a read into the document's buffer ended; nErreur is the system's error number
// when it failed with one.
struct BilanLecture
{
    enum class Fin { Lue, Annulee, Raccourcie, ErreurSysteme };
    Fin fin = Fin::Lue;
    int nErreur = 0;
};

// What a worker reads at once, and what slices are cut at: 2 MiB, the size of a large
// page, so that no two threads ever write into the same page of the buffer, and small
// enough that a cancel is seen within one such read.
constexpr qint64 nTailleBlocLecture = 2 * 1024 * 1024;

// Reads the first nTaille bytes of the file into pDestination, cut into up to nFils
// contiguous slices (at multiples of nTailleBlocLecture), each read from its start by a worker
// thread of its own, nTailleBlocLecture at a time: every worker's reads follow each other in
// the file, so that the system reads ahead for each of them from a cold disk. The
// calling thread reads nothing: it reports the progress through suivi every few
// milliseconds and once more at the end, and a false answer stops every worker after the
// block it is on (the reports go on until the last one has stopped, so that the window
// still answers). An error or a file that ends early in any slice stops them all and
// fails the whole read.
BilanLecture LitParTranches(const FichierSysteme& fichier, std::uint8_t* pDestination, qint64 nTaille, int nFils,
                            const SuiviLecture& suivi);

// How many threads read a file: as many as the machine runs at once, at most 8 (more
// no longer make copying from the page cache faster).
int FilsDeLecture();
