#pragma once

#include "inspect/Decodage.h"

#include <QString>

#include <cstdint>
#include <span>

// The pieces of the decoding, one file for each kind of reading (inspect/Decodage*.cpp).

// The first n bytes (1 to 8, which octets must hold) as an unsigned integer.
std::uint64_t LitNonSigne(std::span<const std::uint8_t> octets, std::size_t n, Boutisme ordre);
// The n-byte two's-complement value held in the low bytes of v.
std::int64_t EtendSigne(std::uint64_t v, std::size_t n);

QString TexteFlottant(float f);
QString TexteFlottant(double d);

// A UTC date from a count of seconds since 1970-01-01 and the 100-nanosecond steps of
// its last second (0 to 9 999 999), written only when there are some.
QString TexteDate(std::int64_t secondes, std::uint32_t centainesNs = 0);
QString TexteFiletime(std::uint64_t centainesNs);
QString TexteDateDos(std::uint32_t dateEtHeure);

// The code page's character (the one the grid's characters use) with its code point.
QString TexteWindows1252(std::uint8_t b);
QString TexteUtf8(std::span<const std::uint8_t> octets);
QString TexteUtf16(std::span<const std::uint8_t> octets, Boutisme ordre);

QString TexteManque();
QString TexteHorsPlage();
