#pragma once

#include "bench/Tableau.h"

#include <QString>

#include <vector>

// The rows of the text runs and of the picture's blocks, over 1 GiB in memory filled in
// turn with random bytes (0xFF left out), text and zeros: listing the runs against
// `strings -a -n 4 -t d` (and -e l) of the same bytes written in sDossier, output to
// /dev/null; describing every block against memchr for an absent byte over the same
// buffer. Both in the same run.
void MesureChaines(const QString& sDossier, std::vector<Ligne>& tLignes);
