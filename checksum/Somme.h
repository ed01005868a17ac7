#pragma once

#include "checksum/Algorithme.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The bytes a checksum takes at a time between two looks at its stop flag: a quarter of
// a millisecond of the slowest algorithm, so that a stop is heard at once, and enough
// for each call into the library to cost nothing beside its work.
inline constexpr std::size_t nTrancheSomme = 256 * 1024;

// The checksum of octets, fed slice by slice: arret is read before each slice, and each
// slice done is added to faits. Nothing when stopped before the end.
std::optional<QString> CalculeSomme(Algorithme algorithme, std::span<const std::uint8_t> octets,
                                    const std::atomic<bool>& arret, std::atomic<std::int64_t>& faits,
                                    std::size_t nTranche = nTrancheSomme);
