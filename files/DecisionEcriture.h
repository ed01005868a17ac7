#pragma once

#include <QString>

#include <cstdint>

// What is known of an existing target and of its folder when a save decides how to
// write. The system-specific writer gathers them step by step: what the file and folder
// are, then what creating the new file, giving it the old one's owner and attributes,
// and renaming it taught. Every member starts at the answer that allows a rename, so a
// step not yet taken decides nothing.
struct FaitsEcriture
{
    bool bFichierOrdinaire = true; // a regular file (not a device or pipe)
    std::uint64_t nLiens = 1;      // the file's names (hard links)
    bool bDossierLisible = true;   // its folder could be opened and listed
    bool bDossierCollant = false;  // its folder has the sticky bit (only owners rename)
    bool bNomRetrouve = true;      // the folder's entry still names the file opened
    bool bCreationPermise = true;  // a new file could be created in the folder
    bool bProprietaireDonne = true; // the new file took the old one's owner and group
    bool bDroitsDonnes = true;     // …its permission bits, none wider
    bool bAclDonnee = true;        // …its access control list
    bool bAttributsDonnes = true;  // …every other extended attribute
    bool bRenommagePermis = true;  // the folder took the new file under the old name

    // In place, only the changed bytes are written when all of these hold.
    bool bLectureConnue = false; // the document told what it read and what changed since
    bool bIntact = false;        // the file is the one read or last saved, unchanged
    bool bIdentiteSure = false;  // …by an identity that could not miss a rewrite
    bool bMemeTaille = false;    // …and it has the document's length
};

enum class Maniere {
    Renommage,     // a new file renamed over the old one
    SurPlace,      // the old file rewritten whole
    Modifications, // only the changed bytes written into the old file
};

struct Decision
{
    Maniere maniere = Maniere::Renommage;
    QString sRaison; // why, in a few French words, for the reader of a trace or test
};

// Rename a new file over the old one only when that keeps everything the old file was
// (its one name, its owner, permissions and attributes) and the folder lets it happen;
// else write in place: only the changed bytes when the file is surely the one the
// document read or saved, unchanged, else the whole file. The first fact that forbids
// the rename is the reason, followed in place by why only the changed bytes were or
// were not written.
Decision DecideEcriture(const FaitsEcriture& faits);
