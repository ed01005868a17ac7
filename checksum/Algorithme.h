#pragma once

#include <QString>

#include <array>

// The checksums and digests the program computes. tAlgorithmes holds them all, in the
// order they are listed, which is the enumeration's own: tables indexed by it follow it.
enum class Algorithme { Crc32, Adler32, Md5, Sha1, Sha256, Sha512, Sha3_256, Blake2b512 };

inline constexpr std::array tAlgorithmes{Algorithme::Crc32,  Algorithme::Adler32, Algorithme::Md5,
                                         Algorithme::Sha1,   Algorithme::Sha256,  Algorithme::Sha512,
                                         Algorithme::Sha3_256, Algorithme::Blake2b512};

// Its usual name: « CRC-32 », « SHA3-256 »…
QString NomAlgorithme(Algorithme algorithme);
