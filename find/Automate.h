#pragma once

#include "find/Motif.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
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
    // Per byte value (t1) and per pair of bytes (t2), nMots words each. Position j of the
    // pattern is the state's position P = j + nDecalage, bit P / nMots of word
    // P % nMots: one step moves each word whole to the next one, and the last one up one
    // bit into the first, which costs one shift per step whatever the length. The last
    // positions of the pattern come at the top of the state; those below it are always
    // clear, so that a new start comes in at each byte. In t1, a position's bit is clear
    // when it accepts the byte. t2 is indexed by the pair's byte at the lower address,
    // then the other one << 8: the first byte's bits moved up one and the second's top
    // position cleared, so that the top position tells whether a match ended on the
    // first byte and the one below on the second. For the backward scan, positions count
    // from the pattern's end.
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
    std::size_t nDecalage;
    // The state before any byte: the positions from nDecalage up set.
    std::vector<std::uint64_t> tDepart;
    Tables avant;
    Tables arriere;
};

namespace automate {

// The W words at t, as a state.
template <std::size_t W, std::size_t... w>
std::array<std::uint64_t, W> Charge(const std::uint64_t* t, std::index_sequence<w...>)
{
    return {t[w]...};
}

// d moved up k positions (see Automate::Tables), t or-ed in: word w takes word w - k,
// moved up one bit for each time it goes round the words.
template <std::size_t W, std::size_t k, std::size_t... w>
std::array<std::uint64_t, W> Decale(const std::array<std::uint64_t, W>& d, const std::uint64_t* t,
                                    std::index_sequence<w...>)
{
    return {((d[(w + W * k - k) % W] << (w < k ? (k - w + W - 1) / W : 0)) | t[w])...};
}

// Whether the top position of the state is clear (a match ended on a pair's first
// byte), or the one below it (on the second byte, or on a single byte's step).
template <std::size_t W>
bool HautLibre(const std::array<std::uint64_t, W>& d)
{
    return !(d[W - 1] >> 63);
}
template <std::size_t W>
bool BasLibre(const std::array<std::uint64_t, W>& d)
{
    if constexpr (W == 1)
        return !((d[0] >> 62) & 1);
    else
        return !(d[W - 2] >> 63);
}

} // namespace automate

template <std::size_t W, int nSens, typename Fin>
std::int64_t Automate::BalayeMots(const Tables& tables, const std::uint8_t* q, std::int64_t n, Fin fin) const
{
    // The state's words are only ever indexed by constants, so that they stay in registers.
    constexpr auto mots = std::make_index_sequence<W>();
    std::array<std::uint64_t, W> d = automate::Charge<W>(tDepart.data(), mots);
    std::int64_t i = 0;
    for (; i + 1 < n; i += 2) {
        // The pair read from its lower address, in one load.
        const std::uint8_t* r = q + i * nSens - (nSens < 0);
        d = automate::Decale<W, 2>(d, &tables.t2[(std::size_t(r[0]) | std::size_t(r[1]) << 8) * W], mots);
        if (!automate::HautLibre(d) && !automate::BasLibre(d))
            continue;
        if (automate::HautLibre(d) && fin(i))
            return i;
        if (automate::BasLibre(d) && fin(i + 1))
            return i + 1;
    }
    if (i < n) {
        d = automate::Decale<W, 1>(d, &tables.t1[std::size_t(q[i * nSens]) * W], mots);
        if (automate::BasLibre(d) && fin(i))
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
