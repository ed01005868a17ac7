#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// What one position of a pattern accepts: one byte, either case of a letter (two bytes),
// or any byte (?? in hexadecimal).
struct PositionMotif
{
    std::uint8_t b = 0;
    std::uint8_t bAutre = 0; // the other case of a letter, else b again
    bool bJoker = false;

    bool Accepte(std::uint8_t c) const { return bJoker || c == b || c == bAutre; }
    friend bool operator==(const PositionMotif&, const PositionMotif&) = default;
};

using Motif = std::vector<PositionMotif>;

// A pattern read from the user's text, or the reason it was refused, in French.
struct LectureMotif
{
    Motif motif;
    QString sRaison; // empty when the pattern was read

    bool Lu() const { return sRaison.isEmpty(); }
};

// Pairs of hexadecimal digits in either case, blanks optional between pairs, ?? for any
// byte: "4D 5A ?? 00", "4d5a??00".
LectureMotif LitMotifHexa(const QString& s);

// Characters turned into bytes through Windows-1252 (the code page of the « Contenu »
// column); without bCasse a letter also matches its other case in that code page.
LectureMotif LitMotifTexte(const QString& s, bool bCasse);

// The two readings without the refusal of an empty text, for what is read like a pattern
// (a replacement); a hexadecimal refusal names what was read, sNom (« Motif »).
LectureMotif LitPairesHexa(const QString& s, const QString& sNom);
LectureMotif LitTexte1252(const QString& s, bool bCasse);
