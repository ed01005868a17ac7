/*
 * Builds a step byte by byte, a range being begun before its bytes are added, and joins
 * consecutive typed steps into one.
 */
#include "edit/EtapeOctets.h"

#include <cassert>

void EtapeOctets::CommencePlage(std::int32_t debut)
{
    assert(tPlages.empty() || debut > tPlages.back().Fin());
    tPlages.push_back({debut, 0});
}

void EtapeOctets::Ajoute(std::uint8_t ancien, std::uint8_t nouveau)
{
    // The second byte moves the first out of tUn, as Triplets() reads the vector once nOctets
    // passes 1.
    if (nOctets == 1)
        tTriplets.assign(tUn, tUn + 3);
    std::uint8_t* p = tUn;
    if (nOctets >= 1) {
        tTriplets.resize(tTriplets.size() + 3);
        p = tTriplets.data() + tTriplets.size() - 3;
    }
    p[0] = ancien;
    p[1] = nouveau;
    p[2] = static_cast<std::uint8_t>(Document::Marque::Intact);
    ++nOctets;
    ++tPlages.back().n;
}

bool EtapeOctets::ChangeQuelqueChose() const
{
    for (std::int32_t i = 0; i < nOctets; ++i)
        if (Ancien(i) != Nouveau(i))
            return true;
    return false;
}

// With a range of 2 bytes at 10, only a step of the same run starting at 12 joins; its bytes
// extend that range, marks included.
bool EtapeOctets::Absorbe(const EtapeOctets& suivante)
{
    // Called only just after the other step ran, so their kept marks go together.
    if (nSerie < 0 || suivante.nSerie != nSerie || suivante.tPlages.size() != 1 || tPlages.size() != 1
        || suivante.Debut() != tPlages.front().Fin())
        return false;
    for (std::int32_t i = 0; i < suivante.nOctets; ++i) {
        Ajoute(suivante.Ancien(i), suivante.Nouveau(i));
        GardeMarque(nOctets - 1, suivante.MarqueGardee(i));
    }
    return true;
}
