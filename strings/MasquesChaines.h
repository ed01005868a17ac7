#pragma once

#include <cstddef>
#include <cstdint>

// The bytes of up to 64 at p that a run takes (32 to 126, tab), and those that are zero,
// one bit each, the first byte in bit 0; n is at most 64, and the bits past n are clear.
std::uint64_t MasqueCars(const std::uint8_t* p, std::size_t n);
std::uint64_t MasqueZeros(const std::uint8_t* p, std::size_t n);

// The positions where nCars characters of a family begin, each nPas bytes after the one
// before: bit i set when bits i, i + nPas, ... of the 128 bits (mot, then suite) are
// all set. nPas * (nCars - 1) is below 64.
inline std::uint64_t Fenetres(std::uint64_t mot, std::uint64_t suite, int nCars, int nPas)
{
    std::uint64_t w = mot;
    for (int k = 1; k < nCars; ++k) {
        const int d = nPas * k;
        w &= (mot >> d) | (suite << (64 - d));
    }
    return w;
}
