#include "find/OctetsRapides.h"

#include <cstring>

namespace {

#if BYTELOUPE_SSE2
constexpr std::size_t nPas = 32;

// Which of the 32 bytes at p equal a or b, one bit each, the first byte in bit 0.
std::uint32_t Egaux(const std::uint8_t* p, __m128i va, __m128i vb)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i ex = _mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb));
    const __m128i ey = _mm_or_si128(_mm_cmpeq_epi8(y, va), _mm_cmpeq_epi8(y, vb));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(ex))
        | static_cast<std::uint32_t>(_mm_movemask_epi8(ey)) << 16;
}
#endif

} // namespace

const std::uint8_t* PremierDeDeux(const std::uint8_t* p, std::size_t n, std::uint8_t a, std::uint8_t b)
{
    const std::uint8_t* const fin = p + n;
#if BYTELOUPE_SSE2
    const __m128i va = _mm_set1_epi8(static_cast<char>(a));
    const __m128i vb = _mm_set1_epi8(static_cast<char>(b));
    for (; static_cast<std::size_t>(fin - p) >= nPas; p += nPas) {
        if (const std::uint32_t m = Egaux(p, va, vb))
            return p + std::countr_zero(m);
    }
#endif
    for (; p < fin; ++p) {
        if (*p == a || *p == b)
            return p;
    }
    return nullptr;
}

const std::uint8_t* DernierDeDeux(const std::uint8_t* p, std::size_t n, std::uint8_t a, std::uint8_t b)
{
    const std::uint8_t* fin = p + n;
#if BYTELOUPE_SSE2
    const __m128i va = _mm_set1_epi8(static_cast<char>(a));
    const __m128i vb = _mm_set1_epi8(static_cast<char>(b));
    for (; static_cast<std::size_t>(fin - p) >= nPas; fin -= nPas) {
        if (const std::uint32_t m = Egaux(fin - nPas, va, vb))
            return fin - 1 - std::countl_zero(m);
    }
#endif
    while (fin > p) {
        --fin;
        if (*fin == a || *fin == b)
            return fin;
    }
    return nullptr;
}

// memchr and memrchr take no null pointer, not even for no bytes: an empty document has one.
const std::uint8_t* PremierDe(const std::uint8_t* p, std::size_t n, std::uint8_t a, std::uint8_t b)
{
    if (n == 0)
        return nullptr;
    if (a != b)
        return PremierDeDeux(p, n, a, b);
    return static_cast<const std::uint8_t*>(std::memchr(p, a, n));
}

const std::uint8_t* DernierDe(const std::uint8_t* p, std::size_t n, std::uint8_t a, std::uint8_t b)
{
    if (n == 0)
        return nullptr;
#if defined(__GLIBC__)
    // glibc's memrchr is vectorised like its memchr; other C libraries may lack it.
    if (a == b)
        return static_cast<const std::uint8_t*>(::memrchr(p, a, n));
#endif
    return DernierDeDeux(p, n, a, b);
}
