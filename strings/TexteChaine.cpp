/*
 * Reads runs as text and searches them in place, without building a string. AiguilleFiltre folds
 * the filter once, and ContientSansCasse lowers the run's bytes as it compares; one loop serves
 * both kinds, stepping two bytes for UTF-16LE.
 */
#include "strings/TexteChaine.h"

#include "strings/BalayageChaines.h"

#include <algorithm>

namespace {

constexpr std::int64_t nPasArret = 1 << 20;

char Minuscule(std::uint8_t b)
{
    return char(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
}

} // namespace

QString TexteChaine(std::span<const std::uint8_t> octets, const Chaine& chaine, qsizetype nMax)
{
    const qsizetype nCars = nMax < 0 ? qsizetype(chaine.NombreCars()) : std::min<qsizetype>(nMax, chaine.NombreCars());
    const std::uint8_t* p = octets.data() + chaine.Offset();
    if (chaine.Genre() == GenreChaine::Ascii)
        return QString::fromLatin1(reinterpret_cast<const char*>(p), nCars);
    QString s(nCars, Qt::Uninitialized);
    // The second byte of each pair is zero in a UTF-16LE run, so the first is the whole character.
    for (qsizetype i = 0; i < nCars; ++i)
        s[i] = QChar(p[2 * i]);
    return s;
}

std::optional<QByteArray> AiguilleFiltre(const QString& sFiltre)
{
    QByteArray aiguille;
    for (const QChar c : sFiltre) {
        const char16_t u = c.toCaseFolded().unicode();
        // The range is tested before the cast, which would cut 0x0142 to 0x42, a 'B'.
        if (u > 0xFF || !EstCarChaine(std::uint8_t(u)))
            return std::nullopt;
        aiguille += Minuscule(std::uint8_t(u));
    }
    return aiguille;
}

bool ContientSansCasse(std::span<const std::uint8_t> octets, const Chaine& chaine, const QByteArray& aiguille,
                       const ControleTravail& controle)
{
    const std::int64_t nAiguille = aiguille.size();
    const std::int64_t nCars = chaine.NombreCars();
    if (nAiguille == 0)
        return true;
    const int nPas = chaine.Genre() == GenreChaine::Utf16le ? 2 : 1;
    const std::uint8_t* p = octets.data() + chaine.Offset();
    const char* a = aiguille.constData();
    // The bound keeps every comparison inside the run; a needle longer than the run gets no pass
    // at all.
    for (std::int64_t i = 0; i + nAiguille <= nCars; ++i) {
        // First true at i = 1048575, so shorter runs never ask.
        if (i % nPasArret == nPasArret - 1 && controle.Arrete())
            return false;
        if (Minuscule(p[i * nPas]) != a[0])
            continue;
        std::int64_t k = 1;
        while (k < nAiguille && Minuscule(p[(i + k) * nPas]) == a[k])
            ++k;
        if (k == nAiguille)
            return true;
    }
    return false;
}
