#pragma once

#include "files/DescripteurPosix.h"

#include <QByteArray>

#include <sys/types.h>

// The new content until it takes the target's name. Where the file system allows it,
// the file has no name at all while it is written, so a killed program leaves nothing
// behind; elsewhere it has a hidden name of the program's own and is locked while this
// object lives, so that the next save in the folder can tell a stale one and remove it.
// On every way out but a completed Nomme, the file goes.
class FichierTemporaire
{
public:
    explicit FichierTemporaire(int dossier) : dossier(dossier) {}
    ~FichierTemporaire();
    FichierTemporaire(const FichierTemporaire&) = delete;
    FichierTemporaire& operator=(const FichierTemporaire&) = delete;

    // 0, or why no file could be created in the folder.
    int Cree(mode_t mode);
    // Gives the written file the name sNom in the folder: over the file of that name
    // when bRemplace, else only where no file has it. 0, or the error.
    int Nomme(const QByteArray& sNom, bool bRemplace);

    Descripteur fichier;

private:
    int CreeNomme(mode_t mode);
    int Relie(const QByteArray& sNom);
    int DonneNomCache();

    int dossier;
    QByteArray sNomCache; // the hidden name while the file has one
};

// Removes the hidden files that saves of this user, killed while writing, left in the
// folder: those that no live save holds locked.
void NettoieTemporaires(int dossier);
