#pragma once

#include "find/Motif.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

// What one position of a replacement writes: its byte, or the byte found there kept
// (?? in hexadecimal).
struct PositionRemplacement
{
    std::uint8_t b = 0;
    bool bGarde = false;

    friend bool operator==(const PositionRemplacement&, const PositionRemplacement&) = default;
};

using Remplacement = std::vector<PositionRemplacement>;

// A replacement read from the user's text, or the reason it was refused, in French.
struct LectureRemplacement
{
    Remplacement remplacement;
    QString sRaison; // empty when the replacement was read

    bool Lu() const { return sRaison.isEmpty(); }
};

// Read in the pattern's own mode: hexadecimal pairs as a pattern's, ?? keeping the byte
// found; or characters through Windows-1252, as typed (no other case). It must have the
// pattern's length, nLongueurMotif positions, else it is refused and says so.
LectureRemplacement LitRemplacementHexa(const QString& s, std::size_t nLongueurMotif);
LectureRemplacement LitRemplacementTexte(const QString& s, std::size_t nLongueurMotif);

// Writes the replacement over the bytes of one match, as many as the replacement holds.
void Remplace(const Remplacement& remplacement, std::span<std::uint8_t> occurrence);

// Whether the bytes are a match of the pattern, as many as its positions: « Remplacer »
// replaces the selection only then.
bool EstOccurrence(const Motif& motif, std::span<const std::uint8_t> octets);

// The status line's text after a replace-all.
QString MessageRemplacees(std::int64_t n);
