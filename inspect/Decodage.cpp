#include "inspect/Decodage.h"

#include "inspect/DecodageInterne.h"

#include <algorithm>
#include <bit>

namespace {

bool EstSigne(Lecture lecture)
{
    return lecture == Lecture::Entier8Signe || lecture == Lecture::Entier16Signe
        || lecture == Lecture::Entier32Signe || lecture == Lecture::Entier64Signe;
}

bool EstEntier(Lecture lecture)
{
    return lecture <= Lecture::Entier64NonSigne;
}

QString TexteEntier(Lecture lecture, std::uint64_t v, std::size_t n)
{
    if (EstSigne(lecture))
        return QString::number(EtendSigne(v, n));
    return QString::number(v);
}

} // namespace

std::size_t OctetsNecessaires(Lecture lecture)
{
    switch (lecture) {
    case Lecture::Entier8Signe:
    case Lecture::Entier8NonSigne:
    case Lecture::Binaire:
    case Lecture::CarWindows1252:
    case Lecture::CarUtf8:
        return 1;
    case Lecture::Entier16Signe:
    case Lecture::Entier16NonSigne:
    case Lecture::CarUtf16:
        return 2;
    case Lecture::Entier32Signe:
    case Lecture::Entier32NonSigne:
    case Lecture::Flottant32:
    case Lecture::DateUnix32:
    case Lecture::DateDos:
        return 4;
    case Lecture::Entier64Signe:
    case Lecture::Entier64NonSigne:
    case Lecture::Flottant64:
    case Lecture::DateUnix64:
    case Lecture::DateFiletime:
        return 8;
    }
    return nOctetsInspectes;
}

QString NomLecture(Lecture lecture)
{
    switch (lecture) {
    case Lecture::Entier8Signe: return QStringLiteral("Entier 8 bits signé");
    case Lecture::Entier8NonSigne: return QStringLiteral("Entier 8 bits non signé");
    case Lecture::Entier16Signe: return QStringLiteral("Entier 16 bits signé");
    case Lecture::Entier16NonSigne: return QStringLiteral("Entier 16 bits non signé");
    case Lecture::Entier32Signe: return QStringLiteral("Entier 32 bits signé");
    case Lecture::Entier32NonSigne: return QStringLiteral("Entier 32 bits non signé");
    case Lecture::Entier64Signe: return QStringLiteral("Entier 64 bits signé");
    case Lecture::Entier64NonSigne: return QStringLiteral("Entier 64 bits non signé");
    case Lecture::Flottant32: return QStringLiteral("Flottant 32 bits");
    case Lecture::Flottant64: return QStringLiteral("Flottant 64 bits");
    case Lecture::DateUnix32: return QStringLiteral("Date Unix 32 bits");
    case Lecture::DateUnix64: return QStringLiteral("Date Unix 64 bits");
    case Lecture::DateFiletime: return QStringLiteral("Date FILETIME");
    case Lecture::DateDos: return QStringLiteral("Date et heure DOS");
    case Lecture::CarWindows1252: return QStringLiteral("Caractère Windows-1252");
    case Lecture::CarUtf8: return QStringLiteral("Caractère UTF-8");
    case Lecture::CarUtf16: return QStringLiteral("Caractère UTF-16");
    case Lecture::Binaire: return QStringLiteral("Binaire");
    }
    return {};
}

QString Decode(Lecture lecture, std::span<const std::uint8_t> octets, Boutisme ordre)
{
    const std::size_t n = OctetsNecessaires(lecture);
    if (octets.size() < n)
        return TexteManque();
    const std::uint64_t v = LitNonSigne(octets, n, ordre);
    if (EstEntier(lecture))
        return TexteEntier(lecture, v, n);
    switch (lecture) {
    case Lecture::Flottant32:
        return TexteFlottant(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
    case Lecture::Flottant64:
        return TexteFlottant(std::bit_cast<double>(v));
    case Lecture::DateUnix32:
    case Lecture::DateUnix64:
        return TexteDate(EtendSigne(v, n));
    case Lecture::DateFiletime:
        return TexteFiletime(v);
    case Lecture::DateDos:
        return TexteDateDos(static_cast<std::uint32_t>(v));
    case Lecture::CarWindows1252:
        return TexteWindows1252(octets[0]);
    case Lecture::CarUtf8:
        return TexteUtf8(octets.first(std::min(octets.size(), nOctetsInspectes)));
    case Lecture::CarUtf16:
        return TexteUtf16(octets.first(std::min(octets.size(), nOctetsInspectes)), ordre);
    case Lecture::Binaire:
        return QString::number(octets[0], 2).rightJustified(8, u'0');
    default:
        return TexteManque();
    }
}

std::optional<std::uint64_t> ValeurPositive(Lecture lecture, std::span<const std::uint8_t> octets, Boutisme ordre)
{
    const std::size_t n = OctetsNecessaires(lecture);
    if (!EstEntier(lecture) || octets.size() < n)
        return std::nullopt;
    const std::uint64_t v = LitNonSigne(octets, n, ordre);
    if (EstSigne(lecture) && EtendSigne(v, n) < 0)
        return std::nullopt;
    return v;
}

bool DependDuBoutisme(Lecture lecture)
{
    return OctetsNecessaires(lecture) > 1 && lecture != Lecture::CarUtf8;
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
