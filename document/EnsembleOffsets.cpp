/*
 * Stores offsets as bits in pages created on demand. insert and erase keep a count per page and
 * one overall, and Suivant walks the bits for the iterators. Offsets must not be negative, as they
 * index the page table directly.
 */
#include "document/EnsembleOffsets.h"

#include <bit>

EnsembleOffsets::EnsembleOffsets(std::initializer_list<std::int32_t> tOffsets)
{
    for (const std::int32_t o : tOffsets)
        insert(o);
}

bool EnsembleOffsets::insert(std::int32_t o)
{
    const std::size_t p = std::size_t(o) >> nBitsPage;
    if (p >= tPages.size())
        tPages.resize(p + 1);
    if (!tPages[p])
        tPages[p] = std::make_unique<Page>();
    std::uint64_t& mot = tPages[p]->tMots[Mot(o)];
    // Offset 70 is bit 6 of word 1 in page 0.
    const std::uint64_t bit = std::uint64_t(1) << (o & 63);
    if (mot & bit)
        return false;
    mot |= bit;
    ++tPages[p]->nCompte;
    ++nTaille;
    return true;
}

std::size_t EnsembleOffsets::erase(std::int32_t o)
{
    if (!contains(o))
        return 0;
    const std::size_t p = std::size_t(o) >> nBitsPage;
    tPages[p]->tMots[Mot(o)] &= ~(std::uint64_t(1) << (o & 63));
    --nTaille;
    // The page's count spares a scan of its words to learn that it is empty.
    if (--tPages[p]->nCompte == 0)
        tPages[p].reset();
    return 1;
}

void EnsembleOffsets::clear()
{
    tPages.clear();
    nTaille = 0;
}

std::int64_t EnsembleOffsets::Suivant(std::int64_t o) const
{
    for (std::size_t p = std::size_t(o) >> nBitsPage; p < tPages.size(); ++p) {
        if (!tPages[p]) {
            o = std::int64_t(p + 1) << nBitsPage;
            continue;
        }
        for (std::size_t m = Mot(std::int32_t(o)); m < nMotsPage; ++m) {
            // The two shifts clear the bits below o in its word. From the next word on, o is a
            // multiple of 64 and nothing is cleared.
            const std::uint64_t mot = tPages[p]->tMots[m] >> (o & 63) << (o & 63);
            if (mot)
                return (std::int64_t(p) << nBitsPage) + std::int64_t(m) * 64 + std::countr_zero(mot);
            o = (std::int64_t(p) << nBitsPage) + std::int64_t(m + 1) * 64;
        }
    }
    return nFin;
}

bool operator==(const EnsembleOffsets& a, const EnsembleOffsets& b)
{
    if (a.size() != b.size())
        return false;
    // Equal sizes mean j cannot run out before i.
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (*i != *j)
            return false;
    }
    return true;
}
