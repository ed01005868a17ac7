#pragma once

#include "document/Document.h"
#include "document/Plage.h"

#include <cstdint>
#include <span>
#include <vector>

// One step of the edit history: one or many ranges, in increasing order and apart, and
// for each of their bytes the old value, the new one and the mark kept as the step last
// moved away from the saved state. The bytes of all ranges lie packed one after the
// other, three bytes each, and each range takes eight bytes: a replace-all of millions
// of ranges is two arrays, not millions of allocations. One byte, the commonest step,
// keeps its three bytes inside the step.
class EtapeOctets
{
public:
    // nSerie: the typed run the step belongs to, -1 for a step that never joins another.
    explicit EtapeOctets(int nSerie) : nSerie(nSerie) {}

    // The next bytes go to a range starting at debut, after the step's last one.
    void CommencePlage(std::int32_t debut);
    // The next byte of the last range begun.
    void Ajoute(std::uint8_t ancien, std::uint8_t nouveau);

    int Serie() const { return nSerie; }
    std::int32_t Debut() const { return tPlages.front().debut; }
    std::int32_t Octets() const { return nOctets; }
    std::span<const Plage> Plages() const { return tPlages; }
    std::uint8_t Ancien(std::int32_t i) const { return Triplets()[3 * i]; }
    std::uint8_t Nouveau(std::int32_t i) const { return Triplets()[3 * i + 1]; }
    Document::Marque MarqueGardee(std::int32_t i) const { return Document::Marque(Triplets()[3 * i + 2]); }
    void GardeMarque(std::int32_t i, Document::Marque m) { Triplets()[3 * i + 2] = static_cast<std::uint8_t>(m); }
    bool ChangeQuelqueChose() const;

    // A typed step of the same run just after this one's last byte joins it.
    bool Absorbe(const EtapeOctets& suivante);

private:
    const std::uint8_t* Triplets() const { return nOctets <= 1 ? tUn : tTriplets.data(); }
    std::uint8_t* Triplets() { return nOctets <= 1 ? tUn : tTriplets.data(); }

    int nSerie;
    std::vector<Plage> tPlages;
    std::int32_t nOctets = 0;
    std::uint8_t tUn[3] = {};
    std::vector<std::uint8_t> tTriplets;
};
