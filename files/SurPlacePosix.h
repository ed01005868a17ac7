#pragma once

#include "files/DecisionEcriture.h"
#include "files/EcritureFichier.h"

#include <sys/stat.h>

// Writes the request's bytes into the existing file open for writing on fd, which stat
// describes, as DecideEcriture chose (maniere), after a last look at the file (see
// DemandeEcriture::vue). When it is surely still the file the document read or last
// saved, unchanged, only the changed bytes are written. Otherwise the whole document is
// written, its pages of zeros skipped where the file has holes; the file takes the new
// length once every byte is written and synced, unless another program changed its
// length meanwhile (nothing of theirs is cut). Either way the room of what is written
// into holes is reserved first, so that a full disk cannot stop the save half-way; a
// sparse file stays sparse, and the save ends by checking the file's length. From the
// first overwritten byte on, the save cannot be cancelled, and a failure says that the
// file may be incomplete.
ResultatEcriture EcritSurPlace(int fd, const struct stat& etat, const DemandeEcriture& demande, Maniere maniere);
