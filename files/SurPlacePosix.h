#pragma once

#include "files/DecisionEcriture.h"
#include "files/EcritureFichier.h"

#include <sys/stat.h>

// Writes the request's bytes into the existing file open for writing on fd, which stat
// describes, as DecideEcriture chose (maniere). When it is surely still the file the
// document read or last saved, unchanged, only the changed bytes are written: a sparse file stays sparse and a full disk cannot
// stop the save half-way. Otherwise the room for the whole new length is reserved,
// holes included, before the first byte is overwritten, and the file is cut to the new
// length once every byte is written and synced. From the first overwritten byte on,
// the save cannot be cancelled, and a failure says that the file may be incomplete.
ResultatEcriture EcritSurPlace(int fd, const struct stat& etat, const DemandeEcriture& demande, Maniere maniere);
