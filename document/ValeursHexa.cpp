/*
 * Converts between bytes, hexadecimal text, page entries and Windows-1252 characters. One table
 * serves both directions of the code page: CarDuCode indexes it and CodeDuCar searches it. The
 * functions keep no state beyond the byte texts that HexaOctet builds on its first call.
 */
#include "document/ValeursHexa.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Windows-1252 from 0x80 to 0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep
// their own code, as the system conversion does on Windows.
constexpr std::array<char16_t, 32> tCp1252Haut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int ValeurChiffre(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 0;
}

// The 8 digits and 20 blanks that LibellePage writes before the number; NumeroPage reads wrongly
// if only one of them changes.
constexpr int nLongueurLibelleAvantNumero = 28;

} // namespace

std::int32_t HexaEnLong(const QString& sHex)
{
    // Each step is worked out in double precision and brought back to 32 bits, so a
    // text too long for a double fails on its first weight, whatever its digits.
    const int n = sHex.size();
    double resultat = 0;
    for (int i = 0; i < n; ++i) {
        // The leftmost digit weighs most: "1F" gives 1 * 16, then 16 + 15 * 1 = 31, while
        // "80000000" reaches 2^31 at its first digit and gives -1.
        const double poids = std::pow(16.0, n - 1 - i);
        const double etape = resultat + ValeurChiffre(sHex.at(i)) * poids;
        // From 257 characters on, the first weight is 16^256 = 2^1024, infinite in a double; times
        // a zero digit it makes NaN, which the comparison with the maximum alone would let
        // through.
        if (!std::isfinite(poids) || !std::isfinite(etape)
            || etape > std::numeric_limits<std::int32_t>::max())
            return -1;
        resultat = etape;
    }
    return static_cast<std::int32_t>(resultat);
}

QString HexaFixe(std::int32_t valeur, int largeur)
{
    return QString::number(valeur, 16).toUpper().rightJustified(largeur, u'0');
}

QString DonneCar(std::uint8_t bAsc)
{
    return QString(CarAffiche(bAsc));
}

QChar CarAffiche(std::uint8_t bAsc)
{
    // 145 and 146, the curly single quotes, fall between the two ranges and are shown as
    // themselves.
    if (bAsc < 32 || (bAsc >= 127 && bAsc <= 144) || (bAsc >= 147 && bAsc <= 160))
        return u'.';
    return CarDuCode(bAsc);
}

const QString& HexaOctet(std::uint8_t b)
{
    static const std::array<QString, 256> tTextes = [] {
        std::array<QString, 256> t;
        for (int i = 0; i < 256; ++i)
            t[i] = HexaFixe(i, 2);
        return t;
    }();
    return tTextes[b];
}

int ValeurHexa(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

bool EstHexa(const QString& s)
{
    for (const QChar c : s) {
        const int code = CodeDuCar(c);
        // Lowercase digits fail here, unlike in ValeurHexa, and so does the -1 of a character
        // outside the code page.
        if (!((code >= 48 && code <= 57) || (code >= 65 && code <= 70)))
            return false;
    }
    return true;
}

QString LibellePage(std::int32_t premierOffset, std::int32_t numeroPage)
{
    return HexaFixe(premierOffset, 8) + QString(20, u' ') + QString::number(numeroPage);
}

std::int32_t NumeroPage(const QString& sLibelle)
{
    bool bLu = false;
    // An empty remainder, as from a text of 28 characters or fewer, leaves bLu false and so gives
    // -1.
    const std::int32_t numero = sLibelle.mid(nLongueurLibelleAvantNumero).toInt(&bLu);
    return bLu && numero >= 0 ? numero : -1;
}

QChar CarDuCode(std::uint8_t code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(tCp1252Haut[code - 0x80]);
    return QChar(char16_t(code));
}

int CodeDuCar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The euro sign U+20AC is entry 0 and gives 0x80; U+0081 is found at entry 1 and gives 0x81.
    for (std::size_t i = 0; i < tCp1252Haut.size(); ++i) {
        if (tCp1252Haut[i] == u)
            return 0x80 + static_cast<int>(i);
    }
    return -1;
}
