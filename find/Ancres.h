#pragma once

#include "find/Motif.h"

#include <cstdint>
#include <optional>
#include <span>

// The positions of a pattern that a scan looks for first: one, or two tested together.
struct Ancres
{
    std::size_t k = 0;
    std::optional<std::size_t> k2;
};

// Where anchors are chosen from: nTranches slices of nTaille bytes spread evenly over
// the bytes (all of them when they are fewer).
struct Echantillon
{
    std::int64_t nTranches = 0;
    std::int64_t nTaille = 0;
};
// Over the document, before a scan; over the rest of a block whose candidates flood,
// small enough to cost little beside the block's scan.
inline constexpr Echantillon echantillonDocument{64, 1024};
inline constexpr Echantillon echantillonBloc{16, 256};

// The anchors chosen from a sample of the bytes: the pattern's rarest byte alone when
// the sample never holds it, else the pair of its rarest positions that lets the fewest
// starts of the sample through. None when every position is a wildcard.
std::optional<Ancres> AncresLesPlusRares(const Motif& motif, std::span<const std::uint8_t> octets,
                                         Echantillon echantillon = echantillonDocument);
