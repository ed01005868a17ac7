#pragma once

#include "bench/Tableau.h"

#include <QString>

#include <vector>

// The checksum rows of the benchmark, over one buffer of 1 GiB of random bytes in memory:
// SHA-256 against `openssl dgst -sha256` of the same bytes, read from a file of sDossier
// in the page cache; the eight at once against the slowest alone; CRC-32 against zlib's
// crc32(); each alone, for the record; and how soon a run of the eight stops when dropped.
void MesureSommes(const QString& sDossier, std::vector<Ligne>& tLignes);
