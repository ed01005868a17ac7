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
