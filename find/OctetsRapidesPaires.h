#pragma once

// The templates of OctetsRapides.h, included by it alone.

#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define BYTELOUPE_SSE2 1
#endif

namespace paires {

inline bool En(const std::uint8_t* p, const OctetAncre& u, const OctetAncre& v)
{
    return (p[u.k] == u.a || p[u.k] == u.b) && (p[v.k] == v.a || p[v.k] == v.b);
}

#if BYTELOUPE_SSE2
// The four bytes asked for, spread over a vector each.
class Vecteurs
{
public:
    Vecteurs(const OctetAncre& u, const OctetAncre& v)
        : ku(u.k), kv(v.k), ua(Un(u.a)), ub(Un(u.b)), va(Un(v.a)), vb(Un(v.b))
    {
    }

    // Which of the 64 starts at p have both bytes as asked, the first start in bit 0.
    std::uint64_t Egaux(const std::uint8_t* p) const
    {
        return Egaux16(p) | Egaux16(p + 16) << 16 | Egaux16(p + 32) << 32 | Egaux16(p + 48) << 48;
    }

private:
    static __m128i Un(std::uint8_t b) { return _mm_set1_epi8(static_cast<char>(b)); }
    static __m128i Charge(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

    std::uint64_t Egaux16(const std::uint8_t* p) const
    {
        const __m128i x = Charge(p + ku);
        const __m128i y = Charge(p + kv);
        const __m128i ex = _mm_or_si128(_mm_cmpeq_epi8(x, ua), _mm_cmpeq_epi8(x, ub));
        const __m128i ey = _mm_or_si128(_mm_cmpeq_epi8(y, va), _mm_cmpeq_epi8(y, vb));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(ex, ey)));
    }

    std::size_t ku;
    std::size_t kv;
    __m128i ua, ub, va, vb;
};
#endif

} // namespace paires

template <typename F>
std::int64_t ParcourtPaires(const std::uint8_t* p, std::int64_t n, OctetAncre u, OctetAncre v, F f)
{
    std::int64_t s = 0;
#if BYTELOUPE_SSE2
    const paires::Vecteurs vecteurs(u, v);
    for (; s + 64 <= n; s += 64) {
        for (std::uint64_t m = vecteurs.Egaux(p + s); m != 0; m &= m - 1) {
            const std::int64_t c = s + std::countr_zero(m);
            if (f(c))
                return c;
        }
    }
#endif
    for (; s < n; ++s) {
        if (paires::En(p + s, u, v) && f(s))
            return s;
    }
    return -1;
}

template <typename F>
std::int64_t ParcourtPairesArriere(const std::uint8_t* p, std::int64_t n, OctetAncre u, OctetAncre v, F f)
{
    std::int64_t e = n;
#if BYTELOUPE_SSE2
    const paires::Vecteurs vecteurs(u, v);
    for (; e >= 64; e -= 64) {
        for (std::uint64_t m = vecteurs.Egaux(p + e - 64); m != 0;) {
            const int nBit = 63 - std::countl_zero(m);
            const std::int64_t c = e - 64 + nBit;
            if (f(c))
                return c;
            m &= ~(std::uint64_t(1) << nBit);
        }
    }
#endif
    while (e > 0) {
        --e;
        if (paires::En(p + e, u, v) && f(e))
            return e;
    }
    return -1;
}
