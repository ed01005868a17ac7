#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

// A set of a document's offsets (the bytes marked changed), as a bitset in pages of
// 64 Ki offsets, each allocated when it first holds one and freed when it holds none
// again: an offset costs a bit, lookups and changes a few instructions, so that a
// replace-all marking millions of bytes spread over a large document takes an eighth of
// its size at most, where a hash set takes dozens of bytes an offset. Iterated in
// increasing order.
class EnsembleOffsets
{
public:
    class Iterateur
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::int32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::int32_t*;
        using reference = std::int32_t;

        Iterateur() = default;
        std::int32_t operator*() const { return std::int32_t(nOffset); }
        Iterateur& operator++()
        {
            nOffset = ensemble->Suivant(nOffset + 1);
            return *this;
        }
        Iterateur operator++(int)
        {
            Iterateur i = *this;
            ++*this;
            return i;
        }
        friend bool operator==(const Iterateur& a, const Iterateur& b) { return a.nOffset == b.nOffset; }

    private:
        friend class EnsembleOffsets;
        Iterateur(const EnsembleOffsets* ensemble, std::int64_t nOffset) : ensemble(ensemble), nOffset(nOffset) {}
        const EnsembleOffsets* ensemble = nullptr;
        std::int64_t nOffset = nFin;
    };

    EnsembleOffsets() = default;
    EnsembleOffsets(std::initializer_list<std::int32_t> tOffsets);

    bool contains(std::int32_t o) const
    {
        const std::size_t p = std::size_t(o) >> nBitsPage;
        return p < tPages.size() && tPages[p] && (tPages[p]->tMots[Mot(o)] >> (o & 63) & 1) != 0;
    }
    // Whether the offset was not there before.
    bool insert(std::int32_t o);
    // How many offsets went: 1 or 0.
    std::size_t erase(std::int32_t o);
    void clear();
    std::size_t size() const { return nTaille; }
    bool empty() const { return nTaille == 0; }
    Iterateur begin() const { return {this, Suivant(0)}; }
    Iterateur end() const { return {this, nFin}; }

    friend bool operator==(const EnsembleOffsets& a, const EnsembleOffsets& b);

private:
    static constexpr int nBitsPage = 16;
    static constexpr std::size_t nMotsPage = (std::size_t(1) << nBitsPage) / 64;
    static constexpr std::int64_t nFin = std::int64_t(1) << 31;
    struct Page
    {
        std::uint64_t tMots[nMotsPage] = {};
        std::size_t nCompte = 0;
    };
    static std::size_t Mot(std::int32_t o) { return (std::size_t(o) >> 6) & (nMotsPage - 1); }
    // The first offset of the set from o on, or nFin.
    std::int64_t Suivant(std::int64_t o) const;

    std::vector<std::unique_ptr<Page>> tPages;
    std::size_t nTaille = 0;
};
