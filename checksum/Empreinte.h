#pragma once

#include "checksum/Algorithme.h"

#include <QString>

#include <cstdint>
#include <span>

struct gcry_md_handle;

// One checksum or digest being computed, fed its bytes in as many pieces as wanted.
// CRC-32 and the digests come from libgcrypt, which picks the processor's carry-less
// multiply and SHA instructions at run time; Adler-32, which it lacks, from zlib.
class Empreinte
{
public:
    explicit Empreinte(Algorithme algorithme);
    ~Empreinte();
    Empreinte(const Empreinte&) = delete;
    Empreinte& operator=(const Empreinte&) = delete;

    void Ajoute(std::span<const std::uint8_t> octets);
    // The result over every byte added, in lowercase hexadecimal, most significant digit
    // first (as zlib's functions return CRC-32 and Adler-32, and as the digests are
    // written); empty when the library refuses the algorithm (MD5 in FIPS mode). Asked once.
    QString Hexa();

private:
    Algorithme algorithme;
    gcry_md_handle* poignee = nullptr;
    unsigned long nAdler;
};
