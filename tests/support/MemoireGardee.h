#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A span of address space as large as the largest document in which only one page can be
// read or written: touching any other byte ends the process. It shows that code given the
// whole document reads only near one offset. One implementation per system.
class MemoireGardee
{
public:
    // nOctets of address space, the page that holds offset usable.
    MemoireGardee(std::size_t nOctets, std::size_t offset);
    ~MemoireGardee();
    MemoireGardee(const MemoireGardee&) = delete;
    MemoireGardee& operator=(const MemoireGardee&) = delete;

    // Empty when the system gave no such space.
    std::span<std::uint8_t> Octets() const { return {pDebut, pDebut ? nTaille : 0}; }

private:
    std::uint8_t* pDebut = nullptr;
    std::size_t nTaille = 0;
};
