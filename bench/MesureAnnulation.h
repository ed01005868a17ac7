#pragma once

#include "bench/Tableau.h"

#include <cstdint>
#include <span>
#include <vector>

// The cancel row of the benchmark: the « Rechercher » dialog searching octets (where
// nothing matches « 01 »), slowed to a millisecond a block so that the search lasts
// seconds, and « Annuler » clicked on its progress dialog; the time until the search
// has stopped and the dialog answers again.
void MesureAnnulation(std::span<const std::uint8_t> octets, std::vector<Ligne>& tLignes);
