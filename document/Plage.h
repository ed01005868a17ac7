#pragma once

#include <cstdint>

// A range of the document's bytes: its first offset and its count.
struct Plage
{
    std::int32_t debut;
    std::int32_t n;

    std::int32_t Fin() const { return debut + n; }
    friend bool operator==(const Plage&, const Plage&) = default;
};
