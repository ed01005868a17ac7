#include "inspect/Decodage.h"

#include "inspect/DecodageInterne.h"

#include <algorithm>
#include <bit>

namespace {

bool EstSigne(Interpretation lecture)
{
    return lecture == Interpretation::Entier8Signe || lecture == Interpretation::Entier16Signe
        || lecture == Interpretation::Entier32Signe || lecture == Interpretation::Entier64Signe;
}

bool EstEntier(Interpretation lecture)
{
    return lecture <= Interpretation::Entier64NonSigne;
}

QString TexteEntier(Interpretation lecture, std::uint64_t v, std::size_t n)
{
    if (EstSigne(lecture))
        return QString::number(EtendSigne(v, n));
    return QString::number(v);
}

} // namespace

std::size_t OctetsNecessaires(Interpretation lecture)
{
    switch (lecture) {
    case Interpretation::Entier8Signe:
    case Interpretation::Entier8NonSigne:
    case Interpretation::Binaire:
    case Interpretation::CarWindows1252:
    case Interpretation::CarUtf8:
        return 1;
    case Interpretation::Entier16Signe:
    case Interpretation::Entier16NonSigne:
    case Interpretation::CarUtf16:
        return 2;
    case Interpretation::Entier32Signe:
    case Interpretation::Entier32NonSigne:
    case Interpretation::Flottant32:
    case Interpretation::DateUnix32:
    case Interpretation::DateDos:
        return 4;
    case Interpretation::Entier64Signe:
    case Interpretation::Entier64NonSigne:
    case Interpretation::Flottant64:
    case Interpretation::DateUnix64:
    case Interpretation::DateFiletime:
        return 8;
    }
    return nOctetsInspectes;
}

QString NomInterpretation(Interpretation lecture)
{
    switch (lecture) {
    case Interpretation::Entier8Signe: return QStringLiteral("Entier 8 bits signé");
    case Interpretation::Entier8NonSigne: return QStringLiteral("Entier 8 bits non signé");
    case Interpretation::Entier16Signe: return QStringLiteral("Entier 16 bits signé");
    case Interpretation::Entier16NonSigne: return QStringLiteral("Entier 16 bits non signé");
    case Interpretation::Entier32Signe: return QStringLiteral("Entier 32 bits signé");
    case Interpretation::Entier32NonSigne: return QStringLiteral("Entier 32 bits non signé");
    case Interpretation::Entier64Signe: return QStringLiteral("Entier 64 bits signé");
    case Interpretation::Entier64NonSigne: return QStringLiteral("Entier 64 bits non signé");
    case Interpretation::Flottant32: return QStringLiteral("Flottant 32 bits");
    case Interpretation::Flottant64: return QStringLiteral("Flottant 64 bits");
    case Interpretation::DateUnix32: return QStringLiteral("Date Unix 32 bits");
    case Interpretation::DateUnix64: return QStringLiteral("Date Unix 64 bits");
    case Interpretation::DateFiletime: return QStringLiteral("Date FILETIME");
    case Interpretation::DateDos: return QStringLiteral("Date et heure DOS");
    case Interpretation::CarWindows1252: return QStringLiteral("Caractère Windows-1252");
    case Interpretation::CarUtf8: return QStringLiteral("Caractère UTF-8");
    case Interpretation::CarUtf16: return QStringLiteral("Caractère UTF-16");
    case Interpretation::Binaire: return QStringLiteral("Binaire");
    }
    return {};
}

QString Decode(Interpretation lecture, std::span<const std::uint8_t> octets, Boutisme ordre)
{
    const std::size_t n = OctetsNecessaires(lecture);
    if (octets.size() < n)
        return TexteManque();
    const std::uint64_t v = LitNonSigne(octets, n, ordre);
    if (EstEntier(lecture))
        return TexteEntier(lecture, v, n);
    switch (lecture) {
    case Interpretation::Flottant32:
        return TexteFlottant(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
    case Interpretation::Flottant64:
        return TexteFlottant(std::bit_cast<double>(v));
    case Interpretation::DateUnix32:
    case Interpretation::DateUnix64:
        return TexteDate(EtendSigne(v, n));
    case Interpretation::DateFiletime:
        return TexteFiletime(v);
    case Interpretation::DateDos:
        return TexteDateDos(static_cast<std::uint32_t>(v));
    case Interpretation::CarWindows1252:
        return TexteWindows1252(octets[0]);
    case Interpretation::CarUtf8:
        return TexteUtf8(octets.first(std::min(octets.size(), nOctetsInspectes)));
    case Interpretation::CarUtf16:
        return TexteUtf16(octets.first(std::min(octets.size(), nOctetsInspectes)), ordre);
    case Interpretation::Binaire:
        return QString::number(octets[0], 2).rightJustified(8, u'0');
    default:
        return TexteManque();
    }
}

std::optional<std::uint64_t> ValeurPositive(Interpretation lecture, std::span<const std::uint8_t> octets, Boutisme ordre)
{
    const std::size_t n = OctetsNecessaires(lecture);
    if (!EstEntier(lecture) || octets.size() < n)
        return std::nullopt;
    const std::uint64_t v = LitNonSigne(octets, n, ordre);
    if (EstSigne(lecture) && EtendSigne(v, n) < 0)
        return std::nullopt;
    return v;
}

bool DependDuBoutisme(Interpretation lecture)
{
    return OctetsNecessaires(lecture) > 1 && lecture != Interpretation::CarUtf8;
}

std::uint64_t LitNonSigne(std::span<const std::uint8_t> octets, std::size_t n, Boutisme ordre)
{
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = ordre == Boutisme::Gros ? octets[i] : octets[n - 1 - i];
        v = (v << 8) | b;
    }
    return v;
}

std::int64_t EtendSigne(std::uint64_t v, std::size_t n)
{
    const unsigned nDecalage = static_cast<unsigned>(64 - 8 * n);
    // Shifting the sign bit up and back down again, in two's complement (C++20).
    return static_cast<std::int64_t>(v << nDecalage) >> nDecalage;
}

QString TexteManque()
{
    return QStringLiteral("—");
}

QString TexteHorsPlage()
{
    return QStringLiteral("hors plage");
}
