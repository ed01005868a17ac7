#pragma once

#include "platform/ControleTravail.h"
#include "strings/Chaine.h"

#include <cstdint>
#include <span>
#include <vector>

// What the scan of one piece [nDebut, nFin) found for one family of positions: the runs
// that lie wholly inside it, and those that touch its borders, to be joined with the
// neighbours' (see ListeChainesParMorceaux).
struct Morceau
{
    std::vector<Chaine> tInterieures;
    // The positions, from the piece's first, that are all characters.
    std::int64_t nTete = 0;
    // Every position of the piece is a character: a run may cross it whole.
    bool bPlein = false;
    // Where the run reaching the piece's end starts, -1 for none.
    std::int64_t nQueue = -1;
    // The piece's first byte, and the family's first position past the piece.
    std::int64_t nDebut = 0;
    std::int64_t nApres = 0;
};

// One family of character positions: every byte (a character of the first kind), or
// every other byte from an even or odd offset (a UTF-16LE character, two bytes long).
struct Famille
{
    std::span<const std::uint8_t> octets;
    GenreChaine genre = GenreChaine::Ascii;
    int nPhase = 0;
    int nMin = 4;

    Morceau Balaye(std::int64_t nDebut, std::int64_t nFin) const;
    // The runs of all the pieces, in order, those crossing borders made whole; a stop is
    // seen at every piece (what is joined then is of no use).
    std::vector<Chaine> Joint(const std::vector<Morceau>& tMorceaux, const ControleTravail& controle) const;

private:
    int Pas() const { return genre == GenreChaine::Utf16le ? 2 : 1; }
    std::int64_t Premiere(std::int64_t nDebut) const;
    bool Car(std::int64_t q) const;
    // The positions of the family in the 64 bytes from nBase (even) that are characters,
    // below nLimite.
    std::uint64_t Mot(std::int64_t nBase, std::int64_t nLimite) const;
    // The runs between two positions that are not characters, nDebut and nFin - Pas(),
    // found 64 bytes at a time; nBase0 is the piece's first byte.
    void Interieur(std::int64_t nBase0, std::int64_t nDebut, std::int64_t nFin, std::vector<Chaine>& t) const;
    // The bits of Mot that are positions of the family.
    std::uint64_t Positions() const;
    // The first position from q on that is not a character (it exists before nLimite).
    std::int64_t FinDeChaine(std::int64_t nBase0, std::int64_t q, std::int64_t nLimite) const;
    void Ajoute(std::vector<Chaine>& t, std::int64_t nDebut, std::int64_t nFin) const;
};
