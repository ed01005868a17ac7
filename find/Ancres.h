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

// The anchors chosen from a sample of the document: its rarest byte alone when the
// sample never holds it, else the pair of its rarest positions that lets the fewest
// starts of the sample through. None when every position is a wildcard.
std::optional<Ancres> AncresLesPlusRares(const Motif& motif, std::span<const std::uint8_t> octets);
