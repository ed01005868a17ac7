#pragma once

#include <cstdint>

// The two kinds of text run: bytes of 32 to 126 or tab, and the same characters in
// UTF-16LE (each followed by a zero byte).
enum class GenreChaine : std::uint8_t { Ascii, Utf16le };

// What the scan looks for: runs of at least nMin such characters, of the first kind
// alone (what `strings -a -n nMin` lists) or of both.
struct ReglesChaines
{
    int nMin = 4;
    bool bUtf16 = false;
};

// One run found, in 8 bytes: documents hold at most 2^31 - 1 bytes, so the offset takes
// 32 bits and the length in bytes 31, the kind the last bit. The text is read from the
// document's bytes when asked for.
class Chaine
{
public:
    Chaine() = default;
    Chaine(std::int64_t nOffset, std::int64_t nLongueur, GenreChaine genre)
        : nDebut(std::uint32_t(nOffset)),
          nMot(std::uint32_t(nLongueur) | (genre == GenreChaine::Utf16le ? nBitUtf16 : 0))
    {
    }

    std::int64_t Offset() const { return nDebut; }
    // In bytes: twice the characters for UTF-16LE.
    std::int64_t Longueur() const { return nMot & ~nBitUtf16; }
    std::int64_t NombreCars() const { return Genre() == GenreChaine::Utf16le ? Longueur() / 2 : Longueur(); }
    GenreChaine Genre() const { return (nMot & nBitUtf16) ? GenreChaine::Utf16le : GenreChaine::Ascii; }

    bool operator==(const Chaine&) const = default;

private:
    static constexpr std::uint32_t nBitUtf16 = 1u << 31;
    std::uint32_t nDebut = 0;
    std::uint32_t nMot = 0;
};
static_assert(sizeof(Chaine) == 8);
