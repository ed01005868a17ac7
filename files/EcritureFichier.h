#pragma once

#include "document/EnsembleOffsets.h"
#include "files/DecisionEcriture.h"
#include "files/IdentiteFichier.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// What the writer tells of its progress.
struct SuiviEcriture
{
    // Called after each block with the bytes written so far and the total. Returning
    // false cancels the save, the old file still whole; the answer is heard only until
    // plusDAnnulation has been called.
    std::function<bool(qint64 nEcrits, qint64 nTotal)> avance;
    // Called once, just before the first byte of the existing file is overwritten: from
    // then on the save cannot be cancelled, and the offer to cancel must go.
    std::function<void()> plusDAnnulation;
};

// One save: the document's bytes made the whole content of the file at sChemin.
struct DemandeEcriture
{
    // The file to write, created when it does not exist; a symbolic link is followed by
    // the system and its target written, the link kept. It must be a path the system
    // can represent (see NomRepresentable).
    QString sChemin;
    // The whole new content: nTaille bytes from pOctets.
    const std::uint8_t* pOctets = nullptr;
    qint64 nTaille = 0;
    // The file that the bytes came from, as it was read or last saved, with the offsets
    // changed since (the document's record of changes). When the file at sChemin is
    // still that file, unchanged, a save in place writes only the changed bytes; any
    // other file is written whole, and so is a file whose identity is unsure (see
    // IdentiteFichier::bIncertaine). Null pointers: nothing is known, write whole.
    const IdentiteFichier* pIdentiteLue = nullptr;
    const EnsembleOffsets* pModifs = nullptr;
    // With bDernierRegard, what sChemin led to when the save was decided (nothing: no
    // file): just before the new file takes the name, or before the first byte of the
    // file is written in place, the file is looked at again, and any change stops the
    // save with nothing written.
    bool bDernierRegard = false;
    std::optional<IdentiteFichier> vue;
    SuiviEcriture suivi;
};

struct ResultatEcriture
{
    // Why the save failed, in French, to follow « Impossible d'enregistrer « … » : »;
    // empty on success.
    QString sRaison;
    // The failure came after bytes of the existing file were overwritten: the file on
    // disk may hold part of the new content and part of the old.
    bool bPeutEtreIncomplet = false;
    // The failure came once the file held the document (after the rename): only the
    // system's confirmation that it is on disk is missing.
    bool bNonConfirme = false;
    // The user cancelled: the file is as it was, there is nothing to tell.
    bool bAnnule = false;
    // Not Aucun when the last look found the file changed since the save was decided:
    // nothing was written, the new file discarded.
    Changement changement = Changement::Aucun;
    // How the file was written, and why.
    Decision decision;
    // The file written as its own descriptor describes it after the last write, for the
    // next save to compare with: on success, and after a failure that may have left it
    // incomplete or unconfirmed (all zeros when the system could not tell).
    IdentiteFichier identite;

    bool Reussi() const { return sRaison.isEmpty(); }
};

// Saves the request's bytes. When the file can be replaced, they go to a new file in
// its folder that takes the old one's owner, group, permissions, access list and other
// attributes and is then renamed over it: an atomic and durable save, the old file
// whole until the last step. When it cannot (see DecideEcriture), the file is written
// in place, only after its room is reserved. Every save ends by checking that the file
// written has the document's length. A file without any write bit, a folder, a
// pipe or a device is refused, even for an administrator.
ResultatEcriture EcritFichier(const DemandeEcriture& demande);

// What the user is told of a failed save of the file named sNom: why, and what the file
// may hold now.
QString MessageEchec(const ResultatEcriture& resultat, const QString& sNom);
