#include "strings/BalayageChaines.h"

#include "platform/Parallele.h"
#include "strings/MorceauChaines.h"

#include <algorithm>

namespace {

// A piece a millisecond or so of scanning takes, so that a stop is seen at once.
constexpr std::int64_t nMorceauDefaut = 1 << 20;

// The families of character positions scanned: bytes, then UTF-16LE characters at even
// and at odd offsets (each family's runs never meet the other's).
std::vector<Famille> Familles(std::span<const std::uint8_t> octets, const ReglesChaines& regles)
{
    const int nMin = std::max(1, regles.nMin);
    std::vector<Famille> t{{octets, GenreChaine::Ascii, 0, nMin}};
    if (regles.bUtf16) {
        t.push_back({octets, GenreChaine::Utf16le, 0, nMin});
        t.push_back({octets, GenreChaine::Utf16le, 1, nMin});
    }
    return t;
}

// Both lists in the order of their offsets, a's run first where two start alike; a stop
// is seen every mebi-run.
std::vector<Chaine> Fusionne(const std::vector<Chaine>& a, const std::vector<Chaine>& b, const ControleTravail& controle)
{
    std::vector<Chaine> t;
    t.reserve(a.size() + b.size());
    for (std::size_t i = 0, j = 0; i < a.size() || j < b.size();) {
        if (t.size() % (1 << 20) == 0 && controle.Arrete())
            break;
        if (j == b.size() || (i < a.size() && a[i].Offset() <= b[j].Offset()))
            t.push_back(a[i++]);
        else
            t.push_back(b[j++]);
    }
    return t;
}

} // namespace

std::optional<std::vector<Chaine>> ListeChaines(std::span<const std::uint8_t> octets, const ReglesChaines& regles,
                                                const ControleTravail& controle)
{
    return ListeChainesParMorceaux(octets, regles, nMorceauDefaut, controle);
}

std::optional<std::vector<Chaine>> ListeChainesParMorceaux(std::span<const std::uint8_t> octets,
                                                           const ReglesChaines& regles,
                                                           std::int64_t nOctetsParMorceau,
                                                           const ControleTravail& controle)
{
    const std::int64_t nTaille = std::int64_t(octets.size());
    const std::int64_t nMorceaux = (nTaille + nOctetsParMorceau - 1) / nOctetsParMorceau;
    const std::vector<Famille> tFamilles = Familles(octets, regles);
    std::vector<std::vector<Morceau>> tMorceaux(tFamilles.size(), std::vector<Morceau>(std::size_t(nMorceaux)));
    EnParallele(nMorceaux, [&](std::int64_t k) {
        if (controle.Arrete())
            return;
        const std::int64_t nDebut = k * nOctetsParMorceau;
        const std::int64_t nFin = std::min(nTaille, nDebut + nOctetsParMorceau);
        for (std::size_t f = 0; f < tFamilles.size(); ++f)
            tMorceaux[f][std::size_t(k)] = tFamilles[f].Balaye(nDebut, nFin);
        controle.Ajoute(nFin - nDebut);
    });
    if (controle.Arrete())
        return std::nullopt;
    std::vector<Chaine> t = tFamilles[0].Joint(tMorceaux[0], controle);
    for (std::size_t f = 1; f < tFamilles.size(); ++f)
        t = Fusionne(t, tFamilles[f].Joint(tMorceaux[f], controle), controle);
    if (controle.Arrete())
        return std::nullopt;
    return t;
}
