#pragma once

#include <cstdint>
#include <memory>

// The document's bytes: one buffer, sized once per open and never initialised before
// the file's bytes land in it (zero-filling a gigabyte costs as much as reading it).
class TableauOctets
{
public:
    TableauOctets() = default;
    // Throws std::bad_alloc when memory is short; the current buffer is not touched.
    static TableauOctets Alloue(std::int32_t nTaille);

    std::int32_t Taille() const { return nTaille; }
    std::uint8_t operator[](std::int32_t i) const { return pOctets[i]; }
    std::uint8_t& operator[](std::int32_t i) { return pOctets[i]; }
    std::uint8_t* Donnees() { return pOctets.get(); }
    const std::uint8_t* Donnees() const { return pOctets.get(); }

private:
    std::unique_ptr<std::uint8_t[]> pOctets;
    std::int32_t nTaille = 0;
};
