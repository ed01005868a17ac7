#pragma once

#include "files/DecisionEcriture.h"
#include "files/EcritureFichier.h"
#include "files/SystemeWindows.h"

#include <optional>
#include <string>

// The file that a new one replaces: open for writing (which proves it may be written),
// with its attributes.
struct Ancien
{
    Poignee& ouvert; // closed just before the replacement, which needs the file free
    DWORD nAttributs;
};

// Writes the request's bytes to a new, hidden file in the folder of sCible, flushes it
// to the disk and gives it the name sCible: with ReplaceFileW over the old file when
// there is one, which keeps the old file's access list, alternate streams, creation time
// and short name (its attributes are given to the new file first); with MoveFileExW,
// written through, where no file has the name yet. Until then the new file is marked
// for deletion, so whatever fails before the last step, a killed program included,
// leaves the old file whole and no new file.
//
// Nothing, with faits telling why, when the folder refuses a new file or the
// replacement (the old file in use, a file system without ReplaceFileW): the old file
// must be written in place instead; it is unchanged then.
std::optional<ResultatEcriture> RemplaceParNouveau(const std::wstring& sCible, const Ancien* ancien,
                                                   const DemandeEcriture& demande, FaitsEcriture& faits);
