#pragma once

#include "bench/Tableau.h"

#include <vector>

// The search rows of the benchmark: the scanner over one buffer of 2 GiB - 1 filled in
// turn with random bytes, text, zeros and a repeated byte, each row's floor F being
// memchr for a byte absent from that same buffer, measured in the same run.
void MesureRecherche(std::vector<Ligne>& tLignes);

// The rows on inputs made against the scanner alone (see MesureRechercheAdverse.h).
void MesureRechercheAdverseSeule(std::vector<Ligne>& tLignes);
