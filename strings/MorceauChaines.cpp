/*
 * Finds the runs of one family in two stages. Balaye measures a piece's head and tail one
 * character at a time and leaves what lies between to Interieur, which works on 64-bit masks.
 * Joint then walks the pieces, which must be adjacent and in order, and merges tails, full pieces
 * and heads into whole runs. Border parts are kept whatever their length, since a part shorter
 * than nMin may belong to a run that is long enough.
 */
#include "strings/MorceauChaines.h"

#include "strings/BalayageChaines.h"
#include "strings/MasquesChaines.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr std::array<bool, 256> tCars = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[std::size_t(b)] = EstCarChaine(std::uint8_t(b));
    return t;
}();

} // namespace

std::int64_t Famille::Premiere(std::int64_t nDebut) const
{
    // Pieces start at even offsets: the phase is the offset's own parity.
    return nDebut + nPhase;
}

void Famille::Ajoute(std::vector<Chaine>& t, std::int64_t nDebut, std::int64_t nFin) const
{
    // The bounds are in bytes, nMin in characters: 8 bytes of UTF-16LE count as 4.
    if ((nFin - nDebut) / Pas() >= nMin)
        t.emplace_back(nDebut, nFin - nDebut, genre);
}

bool Famille::Car(std::int64_t q) const
{
    if (genre == GenreChaine::Ascii)
        return tCars[octets[std::size_t(q)]];
    // The second byte may lie past the piece, never past the span.
    return q + 1 < std::int64_t(octets.size()) && octets[std::size_t(q) + 1] == 0 && tCars[octets[std::size_t(q)]];
}

std::uint64_t Famille::Mot(std::int64_t nBase, std::int64_t nLimite) const
{
    const std::int64_t nTaille = std::int64_t(octets.size());
    if (nBase >= nLimite || nBase >= nTaille)
        return 0;
    const std::uint8_t* p = octets.data() + nBase;
    const std::size_t n = std::size_t(std::min<std::int64_t>(64, nTaille - nBase));
    std::uint64_t m = MasqueCars(p, n);
    if (genre == GenreChaine::Utf16le) {
        // A character at bit 63 has its second byte in the next word, out of reach of the zero
        // mask.
        const std::uint64_t nApres = nBase + 64 < nTaille && p[64] == 0 ? 1 : 0;
        // The shift puts each zero's bit on the byte before it: a character at byte 4 with a zero
        // at byte 5 leaves bit 4 set.
        m &= ((MasqueZeros(p, n) >> 1) | (nApres << 63)) & Positions();
    }
    // A full word is returned apart because shifting by 64 is undefined.
    return nLimite - nBase >= 64 ? m : m & ((std::uint64_t(1) << (nLimite - nBase)) - 1);
}

std::uint64_t Famille::Positions() const
{
    if (genre == GenreChaine::Ascii)
        return ~std::uint64_t(0);
    // nBase is even, so phase 0 owns the even bits and phase 1 the odd ones.
    return nPhase ? 0xAAAAAAAAAAAAAAAAULL : 0x5555555555555555ULL;
}

std::int64_t Famille::FinDeChaine(std::int64_t nBase0, std::int64_t q, std::int64_t nLimite) const
{
    // Only the first word is masked below q; later ones start at q = b. Mot clears the bits from
    // nLimite on, so these count as not characters and the loop ends.
    for (std::int64_t b = nBase0 + ((q - nBase0) & ~std::int64_t(63));; b += 64, q = b) {
        const std::uint64_t m = ~Mot(b, nLimite) & Positions() & (~std::uint64_t(0) << (q - b));
        if (m)
            return b + std::countr_zero(m);
    }
}

void Famille::Interieur(std::int64_t nBase0, std::int64_t nDebut, std::int64_t nFin, std::vector<Chaine>& t) const
{
    // The first of nCars characters in a row is where a run of at least nMin starts.
    const int nCars = std::min(nMin, 32);
    std::int64_t b = nBase0 + ((nDebut - nBase0) & ~std::int64_t(63));
    std::uint64_t mot = Mot(b, nFin);
    std::uint64_t suite = Mot(b + 64, nFin);
    // With the cap of 32, the last character of a window is at most 62 bytes after the first,
    // within what Fenetres accepts. For a larger nMin a window is only a candidate, and Ajoute
    // decides.
    std::uint64_t nFenetres = Fenetres(mot, suite, nCars, Pas());
    for (std::int64_t q = nDebut; q < nFin;) {
        const std::int64_t nBase = nBase0 + ((q - nBase0) & ~std::int64_t(63));
        if (nBase != b) {
            // Most often the next word, whose characters are known already.
            mot = nBase == b + 64 ? suite : Mot(nBase, nFin);
            b = nBase;
            suite = Mot(b + 64, nFin);
            nFenetres = Fenetres(mot, suite, nCars, Pas());
        }
        // Windows before q belong to runs already handled.
        const std::uint64_t w = nFenetres & (~std::uint64_t(0) << (q - b));
        if (!w) {
            q = b + 64;
            continue;
        }
        const std::int64_t s = b + std::countr_zero(w);
        // The run's end is the first family position after s that is not a character, sought in
        // this word, then the next, then further on.
        const std::uint64_t nIci = ~mot & Positions() & (~std::uint64_t(0) << (s - b));
        const std::uint64_t nEnsuite = ~suite & Positions();
        const std::int64_t e = nIci       ? b + std::countr_zero(nIci)
                               : nEnsuite ? b + 64 + std::countr_zero(nEnsuite)
                                          : FinDeChaine(nBase0, b + 128, nFin);
        Ajoute(t, s, e);
        q = e + 1;
    }
}

Morceau Famille::Balaye(std::int64_t nDebut, std::int64_t nFin) const
{
    const int nPas = Pas();
    Morceau m;
    m.nDebut = nDebut;
    const std::int64_t nPremiere = Premiere(nDebut);
    std::int64_t q = nPremiere;
    while (q < nFin && Car(q))
        q += nPas;
    m.nTete = (q - nPremiere) / nPas;
    // The family's last position in the piece: from 1 with nFin 16 and a step of 2, 1 + (14 / 2) *
    // 2 = 15, and nApres is 17.
    const std::int64_t nDerniere = nPremiere + (std::max<std::int64_t>(0, nFin - 1 - nPremiere) / nPas) * nPas;
    m.nApres = nDerniere + nPas;
    // Also taken when the piece has no position of the family; nTete is then 0, and Joint opens no
    // run for it.
    if (q >= nFin) {
        m.bPlein = true;
        m.nApres = q;
        return m;
    }
    // From the end back: the run that reaches it, if any, stops before q.
    std::int64_t r = nDerniere;
    while (r > q && Car(r))
        r -= nPas;
    // r stopped on the last position that is not a character; if that is nDerniere, no run reaches
    // the end.
    m.nQueue = r < nDerniere ? r + nPas : -1;
    Interieur(nDebut, q, r + nPas, m.tInterieures);
    return m;
}

std::vector<Chaine> Famille::Joint(const std::vector<Morceau>& tMorceaux, const ControleTravail& controle) const
{
    std::size_t n = 0;
    for (const Morceau& m : tMorceaux)
        n += m.tInterieures.size() + 1;
    std::vector<Chaine> t;
    t.reserve(n);
    // Where the run that the pieces before left open starts.
    std::int64_t nOuverte = -1;
    for (const Morceau& m : tMorceaux) {
        if (controle.Arrete())
            return t;
        const std::int64_t nPremiere = Premiere(m.nDebut);
        // A full piece only opens a run or lets the open one through; its end is not known yet.
        if (m.bPlein) {
            if (nOuverte < 0 && m.nTete > 0)
                nOuverte = nPremiere;
            continue;
        }
        // A tail from 60 in piece [0, 64) and a head of 3 bytes in the next make [60, 67): 7
        // bytes, kept with nMin 5 though neither part would be alone.
        Ajoute(t, nOuverte >= 0 ? nOuverte : nPremiere, nPremiere + m.nTete * Pas());
        t.insert(t.end(), m.tInterieures.begin(), m.tInterieures.end());
        nOuverte = m.nQueue;
    }
    // The last run has no following head to close it, so it ends where the last piece's positions
    // do.
    if (nOuverte >= 0)
        Ajoute(t, nOuverte, tMorceaux.back().nApres);
    return t;
}
