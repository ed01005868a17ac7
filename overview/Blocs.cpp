#include "overview/Blocs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Past this, c log2 c is computed rather than kept: 512 KiB of table at most.
constexpr std::int64_t nTableMax = 1 << 16;
constexpr double dPartTexte = 0.9;

bool EstTexte(int b)
{
    return (b >= 32 && b <= 126) || b == '\t' || b == '\n' || b == '\r';
}

// Every byte equal to the first: memcmp of the block with itself one byte on, which the
// C library does in wide steps.
bool Uniforme(std::span<const std::uint8_t> o)
{
    return o.size() < 2 || std::memcmp(o.data(), o.data() + 1, o.size() - 1) == 0;
}

// The counts of each byte value, four tables filled in turn so that a run of one value
// does not wait on its own count.
std::array<std::uint32_t, 256> Histogramme(std::span<const std::uint8_t> o)
{
    std::array<std::array<std::uint32_t, 256>, 4> t{};
    const std::uint8_t* p = o.data();
    const std::size_t n = o.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++t[0][p[i]];
        ++t[1][p[i + 1]];
        ++t[2][p[i + 2]];
        ++t[3][p[i + 3]];
    }
    for (; i < n; ++i)
        ++t[0][p[i]];
    for (int b = 0; b < 256; ++b)
        t[0][b] += t[1][b] + t[2][b] + t[3][b];
    return t[0];
}

} // namespace

std::int64_t GeometrieBlocs::Longueur(std::int64_t nBloc) const
{
    return std::min(nOctetsParBloc, nTaille - Debut(nBloc));
}

GeometrieBlocs ChoisitGeometrie(std::int64_t nTaille, int nLargeur, int nLignesMax)
{
    GeometrieBlocs g;
    g.nTaille = nTaille;
    g.nLargeur = std::max(1, nLargeur);
    const std::int64_t nPixels = std::int64_t(g.nLargeur) * std::max(1, nLignesMax);
    const std::int64_t nVoulu = std::max<std::int64_t>(nOctetsMinParBloc, (nTaille + nPixels - 1) / nPixels);
    g.nOctetsParBloc = std::int64_t(std::bit_ceil(std::uint64_t(nVoulu)));
    g.nBlocs = (nTaille + g.nOctetsParBloc - 1) / g.nOctetsParBloc;
    g.nLignes = int((g.nBlocs + g.nLargeur - 1) / g.nLargeur);
    return g;
}

double SeuilEntropieHaute(std::int64_t n)
{
    return 7.5 - 255.0 / (2.0 * double(std::max<std::int64_t>(n, 256)) * std::numbers::ln2);
}

TableEntropie::TableEntropie(std::int64_t nMax) : t(std::size_t(std::min(nMax, nTableMax) + 1))
{
    for (std::size_t c = 1; c < t.size(); ++c)
        t[c] = double(c) * std::log2(double(c));
}

double TableEntropie::CLogC(std::uint32_t c) const
{
    return c < t.size() ? t[c] : double(c) * std::log2(double(c));
}

Bloc DecritBloc(std::span<const std::uint8_t> octets, const TableEntropie& table)
{
    if (octets.empty())
        return {GenreBloc::Autre, 0};
    const std::uint8_t b0 = octets[0];
    if ((b0 == 0 || b0 == 0xFF) && octets.back() == b0 && Uniforme(octets))
        return {b0 == 0 ? GenreBloc::Zeros : GenreBloc::FF, 0};
    const std::array<std::uint32_t, 256> h = Histogramme(octets);
    const double n = double(octets.size());
    double dSomme = 0;
    std::uint64_t nTexte = 0;
    for (int b = 0; b < 256; ++b) {
        if (h[b] == 0)
            continue;
        dSomme += table.CLogC(h[b]);
        if (EstTexte(b))
            nTexte += h[b];
    }
    // H = -sum (c/n) log2 (c/n) = log2 n - (sum c log2 c) / n, never below zero.
    const double dEntropie = std::max(0.0, std::log2(n) - dSomme / n);
    Bloc bloc{GenreBloc::Autre, float(dEntropie)};
    if (double(nTexte) >= dPartTexte * n)
        bloc.genre = GenreBloc::Texte;
    else if (dEntropie >= SeuilEntropieHaute(std::int64_t(octets.size())))
        bloc.genre = GenreBloc::Entropie;
    return bloc;
}
