#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// What the bytes at one offset mean, read in each of the ways the inspector shows, as
// French texts. Pure logic: the caller hands the bytes from the offset to the end of
// the document (at most the first 8 are ever read).

enum class Boutisme { Petit, Gros };

enum class Interpretation {
    Entier8Signe,
    Entier8NonSigne,
    Entier16Signe,
    Entier16NonSigne,
    Entier32Signe,
    Entier32NonSigne,
    Entier64Signe,
    Entier64NonSigne,
    Flottant32,
    Flottant64,
    DateUnix32,
    DateUnix64,
    DateFiletime,
    DateDos,
    CarWindows1252,
    CarUtf8,
    CarUtf16,
    Binaire,
};

// The most bytes any reading looks at.
inline constexpr std::size_t nOctetsInspectes = 8;

// The text of the reading of the bytes in the given order. « — » when the reading needs
// more bytes than octets holds; « hors plage » for a date its type cannot give (or that
// is before year 1 or after 9999, which its text cannot write).
QString Decode(Interpretation lecture, std::span<const std::uint8_t> octets, Boutisme ordre);

// For the integer readings: the value when it is zero or more; nothing for a negative
// value, another reading, or too few bytes.
std::optional<std::uint64_t> ValeurPositive(Interpretation lecture, std::span<const std::uint8_t> octets, Boutisme ordre);

// The bytes a reading needs: its width for the numbers, the fewest for UTF-8 and UTF-16.
std::size_t OctetsNecessaires(Interpretation lecture);

// The reading's name, as the inspector's row shows it: « Entier 16 bits non signé ».
QString NomInterpretation(Interpretation lecture);

// False for the readings that one byte order gives alike (8-bit integers, one-byte
// characters, UTF-8).
bool DependDuBoutisme(Interpretation lecture);
