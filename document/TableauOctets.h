#pragma once

#include <cstdint>

// The document's bytes: one page-aligned buffer straight from the system, sized once per
// open, never initialised before the file's bytes land in it (filling a gigabyte costs
// as much as reading it), and given back to the system as soon as it is replaced.
class TableauOctets
{
public:
    TableauOctets() = default;
    ~TableauOctets();
    TableauOctets(TableauOctets&& autre) noexcept;
    TableauOctets& operator=(TableauOctets&& autre) noexcept;
    TableauOctets(const TableauOctets&) = delete;
    TableauOctets& operator=(const TableauOctets&) = delete;

    // Throws std::bad_alloc when memory is short; the current buffer is not touched.
    static TableauOctets Alloue(std::int32_t nTaille);

    std::int32_t Taille() const { return nTaille; }
    std::uint8_t operator[](std::int32_t i) const { return pOctets[i]; }
    std::uint8_t& operator[](std::int32_t i) { return pOctets[i]; }
    std::uint8_t* Donnees() { return pOctets; }
    const std::uint8_t* Donnees() const { return pOctets; }

private:
    void Libere() noexcept;

    std::uint8_t* pOctets = nullptr;
    std::int32_t nTaille = 0;
};
