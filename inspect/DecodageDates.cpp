#include "inspect/DecodageInterne.h"

#include <chrono>

namespace {

// The dates that four digits of year can write: 0001-01-01 00:00:00 to
// 9999-12-31 23:59:59 UTC, in seconds since 1970.
constexpr std::int64_t nPremiereSeconde = -62135596800;
constexpr std::int64_t nDerniereSeconde = 253402300799;
constexpr std::int64_t nSecondesParJour = 86400;
// FILETIME counts 100-nanosecond steps from 1601-01-01, 11 644 473 600 s before 1970.
constexpr std::uint64_t nCentainesNsParSeconde = 10000000;
constexpr std::int64_t nSecondes1601A1970 = 11644473600;

QString TexteJourHeure(std::chrono::year_month_day jour, int heure, int minute, int seconde)
{
    return QString::asprintf("%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(jour.year()),
                             static_cast<unsigned>(jour.month()), static_cast<unsigned>(jour.day()), heure, minute,
                             seconde);
}

// The fraction of the second, French comma, without its trailing zeros.
QString TexteFraction(std::uint32_t centainesNs)
{
    QString s = QString::number(centainesNs).rightJustified(7, u'0');
    while (s.endsWith(u'0'))
        s.chop(1);
    return QStringLiteral(",") + s;
}

} // namespace

QString TexteDate(std::int64_t secondes, std::uint32_t centainesNs)
{
    if (secondes < nPremiereSeconde || secondes > nDerniereSeconde)
        return TexteHorsPlage();
    // Days counted down from 1970 for earlier dates, so that the time of day is never
    // negative.
    std::int64_t nJours = secondes / nSecondesParJour;
    std::int64_t nDansJour = secondes % nSecondesParJour;
    if (nDansJour < 0) {
        --nJours;
        nDansJour += nSecondesParJour;
    }
    const std::chrono::year_month_day jour{
        std::chrono::sys_days{std::chrono::days{static_cast<int>(nJours)}}};
    const int nSecondesJour = static_cast<int>(nDansJour);
    QString s = TexteJourHeure(jour, nSecondesJour / 3600, nSecondesJour / 60 % 60, nSecondesJour % 60);
    if (centainesNs != 0)
        s += TexteFraction(centainesNs);
    return s;
}

QString TexteFiletime(std::uint64_t centainesNs)
{
    // Under 2^64 steps there are fewer than 2^41 seconds: the difference fits.
    const auto secondes = static_cast<std::int64_t>(centainesNs / nCentainesNsParSeconde) - nSecondes1601A1970;
    return TexteDate(secondes, static_cast<std::uint32_t>(centainesNs % nCentainesNsParSeconde));
}

QString TexteDateDos(std::uint32_t dateEtHeure)
{
    // FAT keeps the time in the low 16 bits and the date in the high ones: seconds / 2
    // (5 bits), minutes (6), hours (5); day (5), month (4), years since 1980 (7).
    const std::uint32_t date = dateEtHeure >> 16;
    const std::uint32_t heure = dateEtHeure & 0xFFFF;
    const std::chrono::year_month_day jour{std::chrono::year{1980 + static_cast<int>(date >> 9)},
                                          std::chrono::month{(date >> 5) & 0x0F}, std::chrono::day{date & 0x1F}};
    const int h = static_cast<int>(heure >> 11);
    const int m = static_cast<int>((heure >> 5) & 0x3F);
    const int s = static_cast<int>(heure & 0x1F) * 2;
    if (!jour.ok() || h > 23 || m > 59 || s > 59)
        return TexteHorsPlage();
    return TexteJourHeure(jour, h, m, s);
}
