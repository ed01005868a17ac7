#include "app/TableauOctets.h"

TableauOctets TableauOctets::Alloue(std::int32_t nTaille)
{
    TableauOctets t;
    if (nTaille > 0)
        t.pOctets = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(nTaille));
    t.nTaille = nTaille;
    return t;
}
