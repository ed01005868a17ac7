#include "find/Automate.h"

namespace {

std::vector<std::uint64_t> Table(const Motif& motif, std::size_t nMots, bool bInverse)
{
    std::vector<std::uint64_t> t(256 * nMots, ~std::uint64_t(0));
    const std::size_t m = motif.size();
    for (std::size_t j = 0; j < m; ++j) {
        const PositionMotif& position = motif[bInverse ? m - 1 - j : j];
        for (int c = 0; c < 256; ++c) {
            if (position.Accepte(static_cast<std::uint8_t>(c)))
                t[std::size_t(c) * nMots + j / 64] &= ~(std::uint64_t(1) << (j % 64));
        }
    }
    return t;
}

// Two steps of a one-word automaton at once, indexed by the two bytes: the first byte's
// bits moved up one, so that bit m says whether a match ended on it, and the second's
// bits from m up cleared for that bit.
std::vector<std::uint64_t> TableDouble(const std::vector<std::uint64_t>& t, std::int64_t m)
{
    std::vector<std::uint64_t> t2;
    if (m > 63)
        return t2;
    t2.resize(256 * 256);
    const std::uint64_t masque = (std::uint64_t(1) << m) - 1;
    for (std::size_t c1 = 0; c1 < 256; ++c1) {
        for (std::size_t c2 = 0; c2 < 256; ++c2)
            t2[c1 << 8 | c2] = (t[c1] << 1) | (t[c2] & masque);
    }
    return t2;
}

} // namespace

void Automate::Pas(std::uint64_t* d, const std::uint64_t* t, std::size_t nMots)
{
    for (std::size_t w = nMots - 1; w > 0; --w)
        d[w] = (d[w] << 1) | (d[w - 1] >> 63) | t[w];
    d[0] = (d[0] << 1) | t[0];
}

Automate::Automate(const Motif& motif)
    : m(std::int64_t(motif.size())), nMots((motif.size() + 63) / 64), tAvant(Table(motif, nMots, false)),
      tArriere(Table(motif, nMots, true)), tAvant2(TableDouble(tAvant, m)), tArriere2(TableDouble(tArriere, m))
{
}

std::int64_t Automate::Dernier(const std::uint8_t* p, std::int64_t nDebut, std::int64_t nFin) const
{
    // The reversed pattern fed the bytes from the last one a match in range may hold down:
    // a match completes at its own start, the last start first.
    const std::uint64_t haut = std::uint64_t(1) << ((m - 1) % 64);
    if (!tArriere2.empty()) {
        std::uint64_t d = ~std::uint64_t(0);
        std::int64_t t = nFin + m - 2;
        for (; t - 1 >= nDebut; t -= 2) {
            d = (d << 2) | tArriere2[std::size_t(p[t]) << 8 | p[t - 1]];
            if (!(d & (haut << 1)))
                return t;
            if (!(d & haut))
                return t - 1;
        }
        // One byte left: the second byte of a pair was its last step.
        if (t == nDebut && !(((d << 1) | tArriere[p[t]]) & haut))
            return t;
        return -1;
    }
    std::vector<std::uint64_t> d(nMots, ~std::uint64_t(0));
    for (std::int64_t t = nFin + m - 2; t >= nDebut; --t) {
        Pas(d.data(), &tArriere[std::size_t(p[t]) * nMots], nMots);
        if (!(d[nMots - 1] & haut))
            return t;
    }
    return -1;
}
