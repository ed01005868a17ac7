#pragma once

#include "files/IdentiteFichier.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QString>

// The identity that stat describes (the link members left empty).
IdentiteFichier IdentiteDe(const struct stat& etat);

// The text of the symbolic link at sNatif, as the system spells the path; empty when it
// cannot be read.
QString TexteDuLien(const QByteArray& sNatif);

// Whether the path itself is a symbolic link, and its text. The path may have changed
// since the file was opened: the volume, index and times never come from here.
void NoteLien(const QByteArray& sNatif, IdentiteFichier& identite);

// The identity of the file open on fd, just written, reached by sChemin: as the save
// records it for the next one, its uncertainty noted.
std::optional<IdentiteFichier> IdentiteEcrite(int fd, const QString& sChemin);
