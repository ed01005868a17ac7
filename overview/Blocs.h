#pragma once

#include <cstdint>
#include <span>
#include <vector>

// What a block of the document holds, in the order the tests are made: only zeros; only
// 0xFF; text (at least 90 % of its bytes tab, line feed, carriage return or 32 to 126);
// high entropy, as compressed or encrypted bytes have (see SeuilEntropieHaute); other.
enum class GenreBloc : std::uint8_t { Zeros, FF, Texte, Entropie, Autre };

// A block's kind and its Shannon entropy, in bits per byte (0 to 8).
struct Bloc
{
    GenreBloc genre = GenreBloc::Autre;
    float fEntropie = 0;

    bool operator==(const Bloc&) const = default;
};

// How the document is cut into blocks, one per pixel: nLargeur pixels across, nLignes
// rows, the last one perhaps not full.
struct GeometrieBlocs
{
    std::int64_t nTaille = 0;
    std::int64_t nOctetsParBloc = 1;
    std::int64_t nBlocs = 0;
    int nLargeur = 1;
    int nLignes = 0;

    std::int64_t BlocDe(std::int64_t nOffset) const { return nOffset / nOctetsParBloc; }
    std::int64_t Debut(std::int64_t nBloc) const { return nBloc * nOctetsParBloc; }
    std::int64_t Longueur(std::int64_t nBloc) const;
};

// Blocks of a power of two of bytes, at least nOctetsMinParBloc (fewer bytes say
// little of their entropy), the smallest such that the document fits in nLargeur by
// nLignesMax pixels: between half and all of those rows are used.
constexpr std::int64_t nOctetsMinParBloc = 256;
GeometrieBlocs ChoisitGeometrie(std::int64_t nTaille, int nLargeur, int nLignesMax);

// The entropy from which a block of n bytes counts as high: half a bit below what n
// random bytes are expected to show (8 bits less the count's bias, 255 / (2 n ln 2)),
// n taken as at least 256, so that a short last block is not high for want of bytes.
double SeuilEntropieHaute(std::int64_t n);

// The part of c log2 c in a block's entropy, looked up for the counts a block of
// nMax bytes can have, computed past that.
class TableEntropie
{
public:
    explicit TableEntropie(std::int64_t nMax);
    double CLogC(std::uint32_t c) const;

private:
    std::vector<double> t;
};

// What the bytes of one block hold.
Bloc DecritBloc(std::span<const std::uint8_t> octets, const TableEntropie& table);
