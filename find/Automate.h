#pragma once

#include "find/Motif.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The pattern as a Shift-Or automaton: every byte of the document costs the same few
// operations (per 64 positions of the pattern) whatever the pattern and the document,
// wildcards and either-case letters included. It is the scanner's linear bound where its
// anchors find too many candidates. It takes two bytes a step (tables indexed by the
// pair), which halves the operations per byte, at every length.
class Automate
{
public:
    // The longest pattern taken: the search field's 256 characters.
    static constexpr std::size_t nPositionsMax = 256;

    // motif holds 1 to nPositionsMax positions.
    explicit Automate(const Motif& motif);

    // Over the bytes at p, which hold at least nFin + length - 1 bytes: calls rencontre
    // with each match's start in [nDebut, nFin), in order, until it answers true; that
    // start, or -1.
    template <typename Rencontre>
    std::int64_t Parcourt(const std::uint8_t* p, std::int64_t nDebut, std::int64_t nFin, Rencontre rencontre) const;
    // The last match's start in [nDebut, nFin), or -1.
    std::int64_t Dernier(const std::uint8_t* p, std::int64_t nDebut, std::int64_t nFin) const;

private:
    // Per byte value (t1) and per pair of bytes (t2), nMots words each: in t1, bit j clear
    // when position j accepts the byte; in t2, the first byte's bits moved up one and the
    // second's from the pattern's length up cleared, so that bit m tells whether a match
    // ended on the first byte and bit m - 1 on the second. For the backward scan, the
    // positions are counted from the pattern's end.
    struct Tables
    {
        std::vector<std::uint64_t> t1;
        std::vector<std::uint64_t> t2;
    };

    // Feeds the n bytes at q, q + nSens, q + 2 nSens… and calls fin with the index (in
    // that order) of each byte on which a match ends, until it answers true; that index,
    // or -1.
    template <typename Fin>
    std::int64_t Balaye(const Tables& tables, const std::uint8_t* q, int nSens, std::int64_t n, Fin fin) const;
    template <std::size_t W, int nSens, typename Fin>
    std::int64_t BalayeMots(const Tables& tables, const std::uint8_t* q, std::int64_t n, Fin fin) const;

    std::int64_t m;
    // One bit more than the pattern's positions, for the match on a pair's first byte.
    std::size_t nMots;
    Tables avant;
    Tables arriere;
};

namespace automate {

// d moved up nBits (1 or 2) positions, across its words, and t or-ed in.
template <std::size_t W>
inline void Decale(std::array<std::uint64_t, W>& d, const std::uint64_t* t, int nBits)
{
    for (std::size_t w = W - 1; w > 0; --w)
        d[w] = (d[w] << nBits) | (d[w - 1] >> (64 - nBits)) | t[w];
    d[0] = (d[0] << nBits) | t[0];
}

template <std::size_t W>
inline bool Bit(const std::array<std::uint64_t, W>& d, std::int64_t j)
{
    return (d[std::size_t(j) / 64] >> (j % 64)) & 1;
}

} // namespace automate

template <std::size_t W, int nSens, typename Fin>
std::int64_t Automate::BalayeMots(const Tables& tables, const std::uint8_t* q, std::int64_t n, Fin fin) const
{
    std::array<std::uint64_t, W> d;
    d.fill(~std::uint64_t(0));
    const std::size_t wHaut = std::size_t(m) / 64;
    const std::size_t wBas = std::size_t(m - 1) / 64;
    const std::uint64_t haut = std::uint64_t(1) << (m % 64);
    const std::uint64_t bas = std::uint64_t(1) << ((m - 1) % 64);
    std::int64_t i = 0;
    for (; i + 1 < n; i += 2) {
        const std::uint8_t* r = q + i * nSens;
        automate::Decale(d, &tables.t2[(std::size_t(r[0]) << 8 | r[nSens]) * W], 2);
        if (((~d[wHaut] & haut) | (~d[wBas] & bas)) == 0)
            continue;
        if (!(d[wHaut] & haut) && fin(i))
            return i;
        if (!(d[wBas] & bas) && fin(i + 1))
            return i + 1;
    }
    if (i < n) {
        automate::Decale(d, &tables.t1[std::size_t(q[i * nSens]) * W], 1);
        if (!automate::Bit(d, m - 1) && fin(i))
            return i;
    }
    return -1;
}

template <typename Fin>
std::int64_t Automate::Balaye(const Tables& tables, const std::uint8_t* q, int nSens, std::int64_t n, Fin fin) const
{
    const auto balaye = [&]<std::size_t W>() {
        return nSens > 0 ? BalayeMots<W, 1>(tables, q, n, fin) : BalayeMots<W, -1>(tables, q, n, fin);
    };
    switch (nMots) {
    case 1:
        return balaye.template operator()<1>();
    case 2:
        return balaye.template operator()<2>();
    case 3:
        return balaye.template operator()<3>();
    case 4:
        return balaye.template operator()<4>();
    default:
        return balaye.template operator()<5>();
    }
}

template <typename Rencontre>
std::int64_t Automate::Parcourt(const std::uint8_t* p, std::int64_t nDebut, std::int64_t nFin,
                                Rencontre rencontre) const
{
    // A match that ends on the byte of index i (from nDebut) starts m - 1 bytes before.
    const std::int64_t i = Balaye(avant, p + nDebut, 1, nFin + m - 1 - nDebut,
                                  [&](std::int64_t j) { return rencontre(nDebut + j - m + 1); });
    return i < 0 ? -1 : nDebut + i - m + 1;
}
