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
    bool bLien = false;       // the path itself is a symbolic link…
    QString sLien;            // …that holds this text

    friend bool operator==(const IdentiteFichier&, const IdentiteFichier&) = default;
};

// The identity of what sChemin leads to now; nothing when it leads to no file.
std::optional<IdentiteFichier> IdentiteActuelle(const QString& sChemin);
