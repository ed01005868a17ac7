#pragma once

#include "find/Motif.h"

#include <cstdint>
#include <vector>

// The pattern as a Shift-Or automaton: every byte of the document costs the same few
// operations (per 64 positions of the pattern) whatever the pattern and the document,
// wildcards and either-case letters included. It is the scanner's linear bound where its
// anchor finds too many candidates.
class Automate
{
public:
    // motif is not empty.
    explicit Automate(const Motif& motif);

    // Over the bytes at p, which hold at least nFin + length - 1 bytes: calls rencontre
    // with each match's start in [nDebut, nFin), in order, until it answers true; that
    // start, or -1.
    template <typename Rencontre>
    std::int64_t Parcourt(const std::uint8_t* p, std::int64_t nDebut, std::int64_t nFin, Rencontre rencontre) const;
    // The last match's start in [nDebut, nFin), or -1.
    std::int64_t Dernier(const std::uint8_t* p, std::int64_t nDebut, std::int64_t nFin) const;

private:
    // One step of a multi-word automaton: the state moves one position up, bit 0 of the
    // first word taking in a new start.
    static void Pas(std::uint64_t* d, const std::uint64_t* t, std::size_t nMots);

    std::int64_t m;
    std::size_t nMots;
    // Per byte value, nMots words: bit j clear when position j accepts the byte; for the
    // backward scan, position j counted from the pattern's end.
    std::vector<std::uint64_t> tAvant;
    std::vector<std::uint64_t> tArriere;
    // For patterns of up to 63 positions, two bytes per step (tables indexed by the pair),
    // which halves the chain of operations that each byte waits on.
    std::vector<std::uint64_t> tAvant2;
    std::vector<std::uint64_t> tArriere2;
};

template <typename Rencontre>
std::int64_t Automate::Parcourt(const std::uint8_t* p, std::int64_t nDebut, std::int64_t nFin,
                                Rencontre rencontre) const
{
    const std::int64_t nDernier = nFin + m - 1;
    const std::uint64_t haut = std::uint64_t(1) << ((m - 1) % 64);
    if (!tAvant2.empty()) {
        std::uint64_t d = ~std::uint64_t(0);
        std::int64_t t = nDebut;
        for (; t + 1 < nDernier; t += 2) {
            d = (d << 2) | tAvant2[std::size_t(p[t]) << 8 | p[t + 1]];
            if (!(d & (haut << 1)) && rencontre(t - m + 1))
                return t - m + 1;
            if (!(d & haut) && rencontre(t + 2 - m))
                return t + 2 - m;
        }
        if (t < nDernier && !(((d << 1) | tAvant[p[t]]) & haut) && rencontre(t - m + 1))
            return t - m + 1;
        return -1;
    }
    std::vector<std::uint64_t> d(nMots, ~std::uint64_t(0));
    for (std::int64_t t = nDebut; t < nDernier; ++t) {
        Pas(d.data(), &tAvant[std::size_t(p[t]) * nMots], nMots);
        if (!(d[nMots - 1] & haut) && rencontre(t - m + 1))
            return t - m + 1;
    }
    return -1;
}
