#pragma once

#include <QString>

#include <QtGlobal>

#include <optional>

// What a file on disk is, as the system knows it: enough to tell that the file a path
// leads to is no longer the one that was read (written by another program, replaced,
// linked elsewhere, gone). Recorded when a file is opened or saved, compared before the
// next save to it.
struct IdentiteFichier
{
    quint64 nVolume = 0;      // the device (st_dev), or the volume serial number
    quint64 nIndex = 0;       // the inode, or the file index
    qint64 nTaille = 0;       // in bytes
    qint64 nModification = 0; // last write, in nanoseconds since the epoch
    qint64 nChangement = 0;   // last change of the inode (ctime), which no program can set back
    bool bLien = false;       // the path itself is a symbolic link…
    QString sLien;            // …that holds this text
    // The step of the file system's clock for these times, as its times show it.
    qint64 nGranularite = 0;
    // The times were not older than one step when this was recorded: a rewrite of the
    // same length in that same step would leave every member above unchanged (git's
    // "racy" entries). Such an identity cannot vouch alone that the file is unchanged.
    bool bIncertaine = false;
};

// How the file that a path leads to now differs from the one recorded. The one
// comparison of identities: the save's question, its last look before writing and the
// choice of writing only the changed bytes all ask it.
enum class Changement {
    Aucun,    // the same file, unchanged
    Modifie,  // the same file, written since (another size or time of last write or change)
    Remplace, // another file, or a link added, removed or led elsewhere
    Disparu,  // the path leads to no file
};

Changement CompareIdentite(const IdentiteFichier& connue, const std::optional<IdentiteFichier>& actuelle);

// The same comparison for two open files, however links led to them.
Changement CompareFichiers(const IdentiteFichier& connue, const IdentiteFichier& ouvert);

// The same file, of the same length and time of last write: only its change time moved
// (its bits or names changed, an overlay copied it up, or it was rewritten and its time
// of last write put back). Only its content can tell which.
bool SeuleLaDateDeChangementDiffere(const IdentiteFichier& connue, const IdentiteFichier& actuelle);

// The same file (changed or not): neither replaced nor gone.
inline bool EstLeMemeFichier(Changement changement)
{
    return changement == Changement::Aucun || changement == Changement::Modifie;
}

// Marks the identity unsure when its times are not older than one step of the file
// system's clock before now, the moment its content was known.
void NoteIncertitude(IdentiteFichier& identite);

// The identity of what sChemin leads to now; nothing when it leads to no file.
std::optional<IdentiteFichier> IdentiteActuelle(const QString& sChemin);
