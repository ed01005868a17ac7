#pragma once

#include "bench/Tableau.h"

#include <vector>

// The replace-all row of the benchmark: every match of a pattern found in 1 GiB of random
// bytes that hold one in 256, and replaced, against « Compter » counting the same matches
// in the same buffer, measured in the same run.
void MesureRemplacement(std::vector<Ligne>& tLignes);
