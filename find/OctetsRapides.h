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
