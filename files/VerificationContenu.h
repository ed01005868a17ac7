#pragma once

#include "document/EnsembleOffsets.h"
#include "files/IdentiteFichier.h"

#include <QString>

#include <cstdint>

// An unsure identity (IdentiteFichier::bIncertaine) settled by the content: the file at
// sChemin is read and compared with the document's bytes (pOctets, nTaille) wherever
// they did not change since the file was read or saved (modifs). The comparison starts
// only once the file system's clock has moved one step past the file's times, so that
// any write from then on shows in its identity.
//
// Aucun, and connue made sure, when the file still holds what the document read: then
// writing only the changed bytes makes it the document exactly. Modifie when another
// content was found; Remplace or Disparu when the path leads elsewhere now.
Changement VerifieContenu(const QString& sChemin, IdentiteFichier& connue, const std::uint8_t* pOctets, qint64 nTaille,
                          const EnsembleOffsets& modifs);
