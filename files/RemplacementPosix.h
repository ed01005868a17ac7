#pragma once

#include "files/DecisionEcriture.h"
#include "files/EcritureFichier.h"

#include <QByteArray>

#include <optional>

#include <sys/stat.h>

// The file that a new one replaces: open for writing, as fstat described it.
struct Ancien
{
    int fd;
    struct stat etat;
};

// Writes the request's bytes to a new file in the folder (open for reading on dossier)
// and gives it the name sNom: over the old file when there is one, which the new file
// first takes everything from (owner, permissions, attributes), else where no file has
// that name. The file and then the folder are synced, so the save survives a crash.
// Whatever fails before the last step leaves the old file whole and no new file.
//
// Nothing, with faits telling why, when a fact learnt on the way (the folder refuses a
// new file or the rename, something of the old file cannot be given) means the old
// file must be written in place instead; nothing is changed then.
std::optional<ResultatEcriture> RemplaceParNouveau(int dossier, const QByteArray& sNom, const Ancien* ancien,
                                                   const DemandeEcriture& demande, FaitsEcriture& faits);
