#include "strings/MorceauChaines.h"

#include "strings/BalayageChaines.h"

#include <array>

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
    if ((nFin - nDebut) / Pas() >= nMin)
        t.emplace_back(nDebut, nFin - nDebut, genre);
}

template <typename Car>
Morceau Famille::BalayeAvec(std::int64_t nDebut, std::int64_t nFin, Car car) const
{
    const int nPas = Pas();
    Morceau m;
    m.nDebut = nDebut;
    std::int64_t q = Premiere(nDebut);
    while (q < nFin && car(q))
        q += nPas;
    m.nTete = (q - Premiere(nDebut)) / nPas;
    if (q >= nFin) {
        m.bPlein = true;
        m.nApres = q;
        return m;
    }
    for (;;) {
        while (q < nFin && !car(q))
            q += nPas;
        const std::int64_t s = q;
        while (q < nFin && car(q))
            q += nPas;
        if (q >= nFin) {
            m.nQueue = s < nFin ? s : -1;
            m.nApres = q;
            return m;
        }
        Ajoute(m.tInterieures, s, q);
    }
}

Morceau Famille::Balaye(std::int64_t nDebut, std::int64_t nFin) const
{
    const std::uint8_t* p = octets.data();
    if (genre == GenreChaine::Ascii)
        return BalayeAvec(nDebut, nFin, [p](std::int64_t q) { return tCars[p[q]]; });
    // The second byte may lie past the piece, never past the span.
    const std::int64_t nTaille = std::int64_t(octets.size());
    return BalayeAvec(nDebut, nFin, [p, nTaille](std::int64_t q) {
        return q + 1 < nTaille && p[q + 1] == 0 && tCars[p[q]];
    });
}

std::vector<Chaine> Famille::Joint(const std::vector<Morceau>& tMorceaux) const
{
    std::vector<Chaine> t;
    // Where the run that the pieces before left open starts.
    std::int64_t nOuverte = -1;
    for (const Morceau& m : tMorceaux) {
        const std::int64_t nPremiere = Premiere(m.nDebut);
        if (m.bPlein) {
            if (nOuverte < 0 && m.nTete > 0)
                nOuverte = nPremiere;
            continue;
        }
        Ajoute(t, nOuverte >= 0 ? nOuverte : nPremiere, nPremiere + m.nTete * Pas());
        t.insert(t.end(), m.tInterieures.begin(), m.tInterieures.end());
        nOuverte = m.nQueue;
    }
    if (nOuverte >= 0)
        Ajoute(t, nOuverte, tMorceaux.back().nApres);
    return t;
}
