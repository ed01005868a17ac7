#pragma once

#include "find/Ancres.h"
#include "find/Chercheur.h"
#include "find/Motif.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// The scanner's tests' reference: the naive scan, and the comparison of every answer of
// the scanner with it.

using Octets = std::vector<std::uint8_t>;

// The plainest scan: every start, every position.
std::vector<std::int64_t> Naifs(const Motif& motif, const Octets& octets);

// The match's start, or -1.
std::int64_t Offset(Chercheur::Resultat r);

// Every anchor a pattern could have: each fixed position alone, and each pair of them.
std::vector<Ancres> ToutesAncres(const Motif& motif);

// Two of a pattern's anchors drawn at random: one alone, and a pair.
std::vector<Ancres> AncresAuHasard(const Motif& motif, std::mt19937& alea);

// Every question the scanner answers, asked from every nPas-th start, against the naive
// scan's answers: with the anchors it chooses, then with each of tAncres, chosen anew
// where they flood and kept through the floods. The first difference, or nothing.
QString Compare(const Motif& motif, const Octets& octets, const std::vector<Ancres>& tAncres, std::int64_t nPas = 1);
