#pragma once

#include "app/TableauOctets.h"
#include "files/IdentiteFichier.h"

#include <QString>

#include <functional>

// A whole file read into a new buffer. Nothing of the open document is touched, so a
// file that cannot be read leaves it exactly as it was.
struct Lecture
{
    TableauOctets tOctets;
    QString sRaison; // why the file could not be read, in French; empty on success
    IdentiteFichier identite; // what was read, for the next save to compare with

    bool Reussie() const { return sRaison.isEmpty(); }
};

// Called after each block with the bytes read so far and the total; returning false
// cancels the read.
using SuiviLecture = std::function<bool(qint64 nLus, qint64 nTotal)>;

// Only a regular file is read: a folder, a FIFO, a socket or a device is refused before
// it is opened, so the program never waits on a pipe nor reads /dev/zero forever. A file
// of 2^31 bytes or more is refused before anything is allocated.
Lecture LitFichier(const QString& sChemin, const SuiviLecture& suivi = {});
