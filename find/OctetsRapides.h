#pragma once

#include <cstddef>
#include <cstdint>

// The first or last byte equal to a or b among the n bytes at p, or null. With a == b
// these are memchr and memrchr; the two-byte form finds either case of a letter in one
// pass.
const std::uint8_t* PremierDe(const std::uint8_t* p, std::size_t n, std::uint8_t a, std::uint8_t b);
const std::uint8_t* DernierDe(const std::uint8_t* p, std::size_t n, std::uint8_t a, std::uint8_t b);

// The portable two-byte scans themselves, which DernierDe also uses for one byte where
// the C library has no memrchr; named apart so that the tests run them everywhere.
const std::uint8_t* PremierDeDeux(const std::uint8_t* p, std::size_t n, std::uint8_t a, std::uint8_t b);
const std::uint8_t* DernierDeDeux(const std::uint8_t* p, std::size_t n, std::uint8_t a, std::uint8_t b);

// One byte of a pattern as the scans look for it: at k bytes from the start, a or b.
struct OctetAncre
{
    std::size_t k = 0;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
};

// Calls f with each start s in [0, n) where p[s + u.k] and p[s + v.k] are both as asked,
// in order (or, Arriere, from the last), until it answers true; that start, or -1. p
// holds n + max(u.k, v.k) bytes. Two bytes tested together let a random start through
// once in some 65000, where one byte lets one in 256 through; 64 starts are tested at a
// time, and a candidate costs no new call.
template <typename F>
std::int64_t ParcourtPaires(const std::uint8_t* p, std::int64_t n, OctetAncre u, OctetAncre v, F f);
template <typename F>
std::int64_t ParcourtPairesArriere(const std::uint8_t* p, std::int64_t n, OctetAncre u, OctetAncre v, F f);

#include "find/OctetsRapidesPaires.h"
