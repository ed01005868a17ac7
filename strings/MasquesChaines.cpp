/*
 * Turns up to 64 bytes into a 64-bit mask, using SSE2 where the compiler offers it and a plain
 * loop elsewhere. Cars64 and Zeros64 read 64 bytes whatever happens, so Masque stands between them
 * and the callers and handles a short end.
 */
#include "strings/MasquesChaines.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define BYTELOUPE_SSE2 1
#endif

namespace {

#if BYTELOUPE_SSE2
// 32 to 126 become -128 to -34 once 96 is added, the only bytes below -33.
std::uint64_t Cars64(const std::uint8_t* p)
{
    const __m128i decale = _mm_set1_epi8(96);
    const __m128i borne = _mm_set1_epi8(-33);
    const __m128i tab = _mm_set1_epi8('\t');
    std::uint64_t m = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        // The addition wraps and the comparison is signed: 'A' (65) gives 161, read as -95, and
        // passes; 127 gives 223, read as -33, and does not. Tab lies outside the range and needs
        // its own test.
        const __m128i c = _mm_or_si128(_mm_cmplt_epi8(_mm_add_epi8(x, decale), borne), _mm_cmpeq_epi8(x, tab));
        // Group i fills the 16 bits from 16 * i; the widening comes before the shift, which
        // reaches 48.
        m |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(c))) << (16 * i);
    }
    return m;
}

std::uint64_t Zeros64(const std::uint8_t* p)
{
    const __m128i zero = _mm_setzero_si128();
    std::uint64_t m = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        m |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(x, zero)))) << (16 * i);
    }
    return m;
}
#else
std::uint64_t Cars64(const std::uint8_t* p)
{
    std::uint64_t m = 0;
    for (int i = 0; i < 64; ++i)
        m |= std::uint64_t((p[i] >= 32 && p[i] <= 126) || p[i] == '\t') << i;
    return m;
}

std::uint64_t Zeros64(const std::uint8_t* p)
{
    std::uint64_t m = 0;
    for (int i = 0; i < 64; ++i)
        m |= std::uint64_t(p[i] == 0) << i;
    return m;
}
#endif

// A short end is read from a copy, the missing bytes neither characters nor zeros.
template <typename F>
std::uint64_t Masque(const std::uint8_t* p, std::size_t n, F f)
{
    // Below 64, f would read past the n bytes the caller vouches for.
    if (n >= 64)
        return f(p);
    std::uint8_t t[64];
    std::memset(t, 1, sizeof t);
    std::memcpy(t, p, n);
    return f(t);
}

} // namespace

std::uint64_t MasqueCars(const std::uint8_t* p, std::size_t n)
{
    return Masque(p, n, Cars64);
}

std::uint64_t MasqueZeros(const std::uint8_t* p, std::size_t n)
{
    return Masque(p, n, Zeros64);
}
