#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// Called after each block with the bytes written so far and the total. Returning false
// cancels the save, the old file still whole. A file written in place (below) cannot be
// cancelled: there the answer is ignored.
using SuiviEcriture = std::function<bool(qint64 nEcrits, qint64 nTotal)>;

// Makes nTaille bytes from pOctets the whole content of the file at sChemin, creating it
// when it does not exist. Returns an empty text on success, else why it failed, in French.
//
// The bytes go to a new file in the target's folder, written block by block, synced,
// given the target's permission bits (and its owner where the process may give it), then
// renamed over the target and the folder synced: whatever fails before the rename, the
// old file is left byte for byte as it was and the new file is removed. A symbolic link
// is followed, so its target is written and the link stays. A file without any write
// bit is never replaced, even by root.
//
// When the folder cannot be written but the file can, the file is written in place: the
// room for a longer content is reserved first, so a full disk is found before any byte
// changes, and the file is cut to the new length only once every byte is written and
// synced. A device failing during that write still leaves the file part new, part old.
//
// sChemin must be a path the system can represent (no U+FFFD standing for a byte).
QString EcritOctets(const QString& sChemin, const std::uint8_t* pOctets, qint64 nTaille,
                    const SuiviEcriture& suivi = {});
