#pragma once

#include "files/IdentiteFichier.h"

#include <sys/stat.h>

// The identity that stat describes (the link members left empty).
IdentiteFichier IdentiteDe(const struct stat& etat);
