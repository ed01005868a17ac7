#include "checksum/Algorithme.h"

#include <QLatin1String>

QString NomAlgorithme(Algorithme algorithme)
{
    static constexpr std::array<const char*, tAlgorithmes.size()> tNoms{
        "CRC-32", "Adler-32", "MD5", "SHA-1", "SHA-256", "SHA-512", "SHA3-256", "BLAKE2b-512"};
    return QLatin1String(tNoms[static_cast<std::size_t>(algorithme)]);
}
