#pragma once

#include <cstdint>

// How the document falls into the grid: pages of 256 bytes, rows of 16, the row's
// offset in column 0, its bytes in columns 1 to 16 and its characters in column 17.
inline constexpr std::int32_t nOctetsParPage = 256;
inline constexpr std::int32_t nOctetsParLigne = 16;
inline constexpr int nColonneCaracteres = 17;

inline bool EstColonneOctet(int c)
{
    return c > 0 && c < nColonneCaracteres;
}

// The offset of the byte in data row r (from 1) and column c (1 to 16) of page k.
inline std::int32_t OffsetDeCellule(std::int32_t k, int r, int c)
{
    return nOctetsParPage * k + nOctetsParLigne * (r - 1) + (c - 1);
}
