#include "checksum/Empreinte.h"

#include <QByteArray>

#include <gcrypt.h>
#include <zlib.h>

#include <array>

namespace {

// libgcrypt wants its version checked before any other call, and told when the program
// is done setting it up; another library of the process may have done it first. No
// secret goes through it, so it needs no locked memory.
bool InitialiseGcrypt()
{
    if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
        gcry_check_version(nullptr);
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    }
    return true;
}

void AssureGcrypt()
{
    [[maybe_unused]] static const bool bPret = InitialiseGcrypt();
}

// libgcrypt's name of each algorithm, in the order of the enumeration; Adler-32 has none.
int AlgorithmeGcrypt(Algorithme algorithme)
{
    static constexpr std::array<int, tAlgorithmes.size()> tIdentifiants{
        GCRY_MD_CRC32, GCRY_MD_NONE, GCRY_MD_MD5, GCRY_MD_SHA1, GCRY_MD_SHA256, GCRY_MD_SHA512, GCRY_MD_SHA3_256,
        GCRY_MD_BLAKE2B_512};
    return tIdentifiants[static_cast<std::size_t>(algorithme)];
}

} // namespace

Empreinte::Empreinte(Algorithme algorithme) : algorithme(algorithme), nAdler(adler32(0, nullptr, 0))
{
    if (algorithme == Algorithme::Adler32)
        return;
    AssureGcrypt();
    if (gcry_md_open(&poignee, AlgorithmeGcrypt(algorithme), 0) != 0)
        poignee = nullptr;
}

Empreinte::~Empreinte()
{
    gcry_md_close(poignee);
}

void Empreinte::Ajoute(std::span<const std::uint8_t> octets)
{
    if (octets.empty())
        return;
    if (algorithme == Algorithme::Adler32)
        nAdler = adler32_z(nAdler, octets.data(), octets.size());
    else if (poignee)
        gcry_md_write(poignee, octets.data(), octets.size());
}

QString Empreinte::Hexa()
{
    if (algorithme == Algorithme::Adler32)
        return QStringLiteral("%1").arg(nAdler, 8, 16, QLatin1Char('0'));
    if (!poignee)
        return {};
    const int nAlgorithme = AlgorithmeGcrypt(algorithme);
    const auto* pResultat = reinterpret_cast<const char*>(gcry_md_read(poignee, nAlgorithme));
    const auto nOctets = static_cast<qsizetype>(gcry_md_get_algo_dlen(nAlgorithme));
    return QString::fromLatin1(QByteArray::fromRawData(pResultat, nOctets).toHex());
}
