#include "checksum/Algorithme.h"

QString NomAlgorithme(Algorithme algorithme)
{
    switch (algorithme) {
    case Algorithme::Crc32:
        return QStringLiteral("CRC-32");
    case Algorithme::Adler32:
        return QStringLiteral("Adler-32");
    case Algorithme::Md5:
        return QStringLiteral("MD5");
    case Algorithme::Sha1:
        return QStringLiteral("SHA-1");
    case Algorithme::Sha256:
        return QStringLiteral("SHA-256");
    case Algorithme::Sha512:
        return QStringLiteral("SHA-512");
    case Algorithme::Sha3_256:
        return QStringLiteral("SHA3-256");
    case Algorithme::Blake2b512:
        return QStringLiteral("BLAKE2b-512");
    }
    return {};
}
