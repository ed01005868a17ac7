#pragma once

#include <cstdint>
#include <optional>
#include <span>

// What the « Rechercher » dialog searches and where it shows what it found: the
// document's bytes in memory (changed ones included), the current cell's offset, and
// the match to bring into view and select.
class CibleRecherche
{
public:
    virtual ~CibleRecherche() = default;
    virtual std::span<const std::uint8_t> Octets() const = 0;
    virtual std::optional<std::int32_t> OffsetCourant() const = 0;
    virtual void MontreOccurrence(std::int32_t nOffset, std::int32_t nLongueur) = 0;
};
