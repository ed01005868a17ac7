#include "inspect/DecodageInterne.h"

#include "document/ValeursHexa.h"

#include <QChar>

namespace {

struct PremierOctet
{
    std::size_t nLongueur; // 0 for a byte that cannot begin a sequence
    std::uint8_t min2;     // the range of the second byte (Unicode's well-formed table):
    std::uint8_t max2;     // it rules out overlong forms, surrogates and code points past U+10FFFF
};

PremierOctet LitPremierOctet(std::uint8_t b)
{
    if (b < 0x80)
        return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF};
    if (b == 0xED)
        return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {3, 0x80, 0xBF};
    if (b == 0xF0)
        return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {4, 0x80, 0xBF};
    if (b == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

QString TexteSequenceIncorrecte()
{
    return QStringLiteral("séquence incorrecte");
}

QString TexteLongueur(std::size_t nOctets)
{
    return nOctets == 1 ? QStringLiteral("1 octet") : QStringLiteral("%1 octets").arg(nOctets);
}

QString TexteCodePoint(char32_t c)
{
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0')).toUpper();
}

// A character that draws nothing by itself (a control, a format character, an
// unassigned or private code point, a blank) is given by its code point alone.
bool EstVisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

// « é (U+00E9, 2 octets) », or « U+000A, 1 octet » for a character that shows nothing;
// without a length for a one-byte code page.
QString TexteCaractere(char32_t c, std::size_t nOctets = 0)
{
    QString sDetail = TexteCodePoint(c);
    if (nOctets != 0)
        sDetail += QStringLiteral(", ") + TexteLongueur(nOctets);
    if (!EstVisible(c))
        return sDetail;
    return QString::fromUcs4(&c, 1) + QStringLiteral(" (") + sDetail + u')';
}

bool EstSuite(std::uint8_t b)
{
    return (b & 0xC0) == 0x80;
}

} // namespace

QString TexteWindows1252(std::uint8_t b)
{
    return TexteCaractere(CarDuCode(b).unicode());
}

QString TexteUtf8(std::span<const std::uint8_t> octets)
{
    const PremierOctet premier = LitPremierOctet(octets[0]);
    if (premier.nLongueur == 0)
        return TexteSequenceIncorrecte();
    if (premier.nLongueur == 1)
        return TexteCaractere(octets[0], 1);
    char32_t c = octets[0] & (0x7F >> premier.nLongueur);
    for (std::size_t i = 1; i < premier.nLongueur; ++i) {
        // The bytes there are are checked first: a sequence already broken is said so,
        // one merely cut by the end of the document needs more bytes.
        if (i == octets.size())
            return TexteManque();
        const std::uint8_t b = octets[i];
        const bool bBon = i == 1 ? b >= premier.min2 && b <= premier.max2 : EstSuite(b);
        if (!bBon)
            return TexteSequenceIncorrecte();
        c = (c << 6) | (b & 0x3F);
    }
    return TexteCaractere(c, premier.nLongueur);
}

QString TexteUtf16(std::span<const std::uint8_t> octets, Boutisme ordre)
{
    const auto u = static_cast<char16_t>(LitNonSigne(octets, 2, ordre));
    if (QChar::isLowSurrogate(u))
        return QStringLiteral("substitut isolé (") + TexteCodePoint(u) + u')';
    if (!QChar::isHighSurrogate(u))
        return TexteCaractere(u, 2);
    if (octets.size() < 4)
        return TexteManque();
    const auto bas = static_cast<char16_t>(LitNonSigne(octets.subspan(2), 2, ordre));
    if (!QChar::isLowSurrogate(bas))
        return QStringLiteral("substitut isolé (") + TexteCodePoint(u) + u')';
    return TexteCaractere(QChar::surrogateToUcs4(u, bas), 4);
}
