#pragma once

#include "document/EnsembleOffsets.h"
#include "files/EcritureFichier.h"

#include <cstdint>
#include <vector>

// What the writers of every system share (EcritureFichierPosix.cpp and
// EcritureFichierWindows.cpp, with the files they call).

constexpr qint64 nTailleBlocEcriture = 4 * 1024 * 1024;

ResultatEcriture Echec(const QString& sRaison, bool bPeutEtreIncomplet = false);
// The file holds the document, as identite describes it, but the system did not
// confirm that it is on disk.
ResultatEcriture NonConfirme(const QString& sRaison, const IdentiteFichier& identite);
// The end of every save, once the file written is known as ecrite: it must have the
// document's length (nTaille). Else another program cut or lengthened it meanwhile: a
// failure that may have left the file incomplete. The result carries the identity.
ResultatEcriture ConstateLongueur(const IdentiteFichier& ecrite, qint64 nTaille);
// Another program changed the file's length during a whole save in place, which then
// cut nothing: the file holds the document followed by whatever was past it.
ResultatEcriture LongueurChangeeParAutre();
// The user cancelled: the file is as it was.
ResultatEcriture Annulation();

// What the decision needs of the open file, as compared with the one the document's
// bytes came from (the one comparison, CompareIdentite). How a link led to it does not
// matter here.
void NoteLecture(const IdentiteFichier& ouvert, const DemandeEcriture& demande, FaitsEcriture& faits);

// The last look: how what the request's path leads to now differs from what it led to
// when the save was decided; Aucun when the request asks for no last look.
Changement DernierRegard(const DemandeEcriture& demande);

// The save stopped by a change that the last look found, nothing written.
ResultatEcriture Change(Changement changement);

// From now on the save cannot be cancelled: the offer to cancel goes.
void RetireAnnulation(const DemandeEcriture& demande);

// A run of consecutive changed bytes, written in one call.
struct Suite
{
    qint64 nDebut;
    qint64 nLongueur;
};

// The changed offsets as runs of consecutive bytes, in the file's order.
std::vector<Suite> SuitesModifiees(const EnsembleOffsets& modifs);
