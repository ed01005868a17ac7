#include "bench/MesureRemplacement.h"

#include "find/Chercheur.h"
#include "find/Motif.h"
#include "find/RemplaceTout.h"
#include "find/Remplacement.h"

#include <cstdint>
#include <span>

namespace {

constexpr std::size_t nTaille = std::size_t(1) << 30;
constexpr std::size_t nPas = 256;
constexpr int nRepetitions = 5;

// Bytes from xorshift64*, without FF, and the pattern's bytes every nPas bytes: FF makes
// them its only matches.
std::vector<std::uint8_t> Tampon(std::span<const std::uint8_t> tMotif)
{
    std::vector<std::uint8_t> t(nTaille);
    std::uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i % 8 == 0) {
            x ^= x >> 12;
            x ^= x << 25;
            x ^= x >> 27;
        }
        const auto b = std::uint8_t((x * 0x2545F4914F6CDD1DULL) >> (8 * (i % 8)));
        t[i] = b == 0xFF ? 0xFE : b;
    }
    for (std::size_t i = 100; i + tMotif.size() <= t.size(); i += nPas)
        std::copy(tMotif.begin(), tMotif.end(), t.begin() + std::ptrdiff_t(i));
    return t;
}

} // namespace

std::vector<std::uint8_t> TamponDeRemplacement()
{
    const std::uint8_t tPlantes[] = {0xFF, 0x4D, 0x12, 0x5A};
    return Tampon(tPlantes);
}

void MesureRemplacement(std::vector<Ligne>& tLignes)
{
    // The replacement writes where the pattern takes any byte: every run finds the same
    // matches.
    std::vector<std::uint8_t> tampon = TamponDeRemplacement();
    const Motif motif = LitMotifHexa(sMotifRemplace).motif;
    const Remplacement remplacement = LitRemplacementHexa(sRemplacementMesure, motif.size()).remplacement;
    const std::size_t nAttendu = (nTaille - 100 - motif.size()) / nPas + 1;
    std::vector<double> tRemplace, tCompte;
    for (int i = 0; i < nRepetitions; ++i) {
        tCompte.push_back(Chronometre([&] {
            if (Chercheur(motif, tampon).Compte({}) != std::int64_t(nAttendu))
                Signale(QStringLiteral("remplacement : compte faux"));
        }));
        tRemplace.push_back(Chronometre([&] {
            const std::optional<ListeRemplacements> liste = TrouveRemplacements(motif, remplacement, tampon, {});
            if (!liste || liste->Nombre() != nAttendu)
                Signale(QStringLiteral("remplacement : occurrences manquées"));
            else
                liste->Ecrit(tampon);
        }));
    }
    const double d = Mediane(tRemplace);
    const double dCompte = Mediane(tCompte);
    tLignes.push_back({QStringLiteral("replace all, one match in 256 bytes, 1 GiB: found, listed and written"), Duree(d),
                       QStringLiteral("counting the same matches: ") + Duree(dCompte), Ratio(d, dCompte),
                       QStringLiteral("≤ 2×"), Ratio(d, dCompte) <= 2});
}
