/*
 * Allocates, hands over and frees the document's byte buffer. One object at a time owns the pages:
 * a move leaves its source null and empty, so its destructor frees nothing.
 */
#include "document/TableauOctets.h"

#include "document/MemoirePages.h"

#include <new>
#include <utility>

TableauOctets::~TableauOctets()
{
    Libere();
}

TableauOctets::TableauOctets(TableauOctets&& autre) noexcept
    : pOctets(std::exchange(autre.pOctets, nullptr)), nTaille(std::exchange(autre.nTaille, 0))
{
}

TableauOctets& TableauOctets::operator=(TableauOctets&& autre) noexcept
{
    if (this != &autre) {
        // The old pages go first, since the next line overwrites the only pointer to them.
        Libere();
        pOctets = std::exchange(autre.pOctets, nullptr);
        nTaille = std::exchange(autre.nTaille, 0);
    }
    return *this;
}

TableauOctets TableauOctets::Alloue(std::int32_t nTaille)
{
    TableauOctets t;
    if (nTaille > 0) {
        t.pOctets = static_cast<std::uint8_t*>(AlloueMemoirePages(static_cast<std::size_t>(nTaille)));
        if (!t.pOctets)
            throw std::bad_alloc();
    }
    t.nTaille = nTaille;
    return t;
}

void TableauOctets::Libere() noexcept
{
    // The size is cleared only after this call, because munmap needs the length that was mapped.
    LibereMemoirePages(pOctets, static_cast<std::size_t>(nTaille));
    pOctets = nullptr;
    nTaille = 0;
}
