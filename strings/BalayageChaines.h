#pragma once

#include "platform/ControleTravail.h"
#include "strings/Chaine.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The text runs of a span, in the order of their offsets, the first kind before the
// second where both start at the same byte (possible for nMin = 1 alone).
// The first kind follows GNU strings' rule: every maximal run of at least nMin bytes of
// 32 to 126 or tab. The second is what `strings -e l` finds: a character is two bytes, the
// first of 32 to 126 or tab and the second zero, read at any offset, odd or even; a run
// is a maximal chain of at least nMin of them, one after the other. With both kinds
// asked for, the list is both lists merged: a run of one kind may share its first or last
// byte with one of the other, never more.
// The span is cut into pieces scanned on all cores, the runs crossing their borders
// joined; progress is counted in bytes, and a stop is seen at every piece. Nothing when
// stopped.
std::optional<std::vector<Chaine>> ListeChaines(std::span<const std::uint8_t> octets, const ReglesChaines& regles,
                                                const ControleTravail& controle = {});

// The same with pieces of nOctetsParMorceau bytes (even, at least 2), for the tests.
std::optional<std::vector<Chaine>> ListeChainesParMorceaux(std::span<const std::uint8_t> octets,
                                                           const ReglesChaines& regles,
                                                           std::int64_t nOctetsParMorceau,
                                                           const ControleTravail& controle = {});

// The bytes that a run's characters take: 32 to 126 and tab.
constexpr bool EstCarChaine(std::uint8_t b)
{
    return (b >= 32 && b <= 126) || b == '\t';
}
