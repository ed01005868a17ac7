#pragma once

#include "files/DecisionEcriture.h"
#include "files/EcritureFichier.h"

#include <windows.h>

// Writes the request's bytes into the existing file open for writing on h, as
// DecideEcriture chose (maniere) and as the POSIX writer does (files/SurPlacePosix.h): only the changed bytes when it is still
// the file the document read or last saved, unchanged; otherwise its room reserved for
// the whole new length before the first byte is overwritten, and the file cut to the
// new length once every byte is written and flushed, unless another program changed its
// length meanwhile. From the first overwritten byte
// on, the save cannot be cancelled, and a failure says the file may be incomplete.
ResultatEcriture EcritSurPlace(HANDLE h, const IdentiteFichier& actuelle, const DemandeEcriture& demande, Maniere maniere);
