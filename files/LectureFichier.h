#pragma once

#include "document/TableauOctets.h"
#include "files/IdentiteFichier.h"

#include <QString>

#include <functional>

// A whole file read into a new buffer. Nothing of the open document is touched, so a
// file that cannot be read leaves it exactly as it was.
struct Lecture
{
    TableauOctets tOctets;
    QString sRaison; // why the file could not be read, in French; empty on success
    IdentiteFichier identite; // the open file that was read, for the next save to compare with

    bool Reussie() const { return sRaison.isEmpty(); }
};

// Called with the bytes read so far and the total (0 while the total is not known);
// returning false cancels the read.
using SuiviLecture = std::function<bool(qint64 nLus, qint64 nTotal)>;

// The path is opened first, without waiting, and everything else is learnt from the open
// file: only a regular file is read, so the program never waits on a pipe swapped in at
// the last moment nor reads /dev/zero for ever. A file the system sizes below 2 MiB (0
// for /proc/version, a page for /sys) is read to its end, whatever its reported size; a
// longer one is read by several threads, exactly its reported size, and a file that ends
// early fails. Past 2,147,483,647 bytes a file is refused as too large,
// before anything is allocated when its size says so.
Lecture LitFichier(const QString& sChemin, const SuiviLecture& suivi = {});
