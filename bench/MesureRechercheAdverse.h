#pragma once

#include "bench/Tableau.h"

#include <cstdint>
#include <span>
#include <vector>

// The search rows on inputs made against the scanner: the anchors' sample filled with
// another byte than the rest, so that the anchors chosen from it flood everywhere else;
// the automaton alone on long patterns (anchors kept on the filling byte); and a long
// pattern of the document's own period, which no anchors help.
void MesureRechercheAdverse(std::span<std::uint8_t> octets, std::vector<Ligne>& tLignes);
