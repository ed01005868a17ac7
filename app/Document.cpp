#include "app/Document.h"

#include <cassert>
#include <utility>

namespace {

// The save dialog's pattern: "*" and the title from its last ".", or "*.*" without one.
QString ExtensionDuTitre(const QString& sTitre)
{
    const qsizetype p = sTitre.lastIndexOf(u'.');
    return p < 0 ? QStringLiteral("*.*") : u'*' + sTitre.mid(p);
}

} // namespace

// One pass over the range: what changes is written, and the first and last offsets that
// changed bound the one signal.
template <typename MarqueDe>
void Document::Applique(std::int32_t debut, std::span<const std::uint8_t> nouveaux, MarqueDe marqueDe)
{
    assert(debut >= 0 && static_cast<std::int64_t>(debut) + std::int64_t(nouveaux.size()) <= octets.Taille());
    std::int32_t premier = -1;
    std::int32_t dernier = -1;
    for (std::size_t i = 0; i < nouveaux.size(); ++i) {
        const std::int32_t o = debut + static_cast<std::int32_t>(i);
        const bool bMarque = marqueDe(i) == Marque::Modifie;
        const bool bChange = octets[o] != nouveaux[i];
        const bool bRemarque = bMarque ? modifs.insert(o).second : modifs.erase(o) != 0;
        if (!bChange && !bRemarque)
            continue;
        octets[o] = nouveaux[i];
        if (premier < 0)
            premier = o;
        dernier = o;
    }
    if (premier >= 0)
        Q_EMIT OctetsChanges(premier, dernier - premier + 1);
}

void Document::ChangeOctets(std::int32_t debut, std::span<const std::uint8_t> nouveaux, Marque marque)
{
    Applique(debut, nouveaux, [marque](std::size_t) { return marque; });
}

void Document::ChangeOctets(std::int32_t debut, std::span<const std::uint8_t> nouveaux, std::span<const Marque> marques)
{
    assert(marques.size() == nouveaux.size());
    Applique(debut, nouveaux, [marques](std::size_t i) { return marques[i]; });
}

std::vector<Document::Marque> Document::Marques(std::int32_t debut, std::int32_t n) const
{
    std::vector<Marque> tMarques(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        tMarques[i] = modifs.contains(debut + i) ? Marque::Modifie : Marque::Intact;
    return tMarques;
}

void Document::Charge(TableauOctets tNouveaux, const QString& sTitreLu, std::optional<FichierConnu> connu)
{
    octets = std::move(tNouveaux);
    modifs.clear();
    bFichierIncertain = false;
    bOuvert = true;
    sTitre = sTitreLu;
    sFichierEnreg.clear();
    sExtension = ExtensionDuTitre(sTitreLu);
    fichierConnu = std::move(connu);
    Q_EMIT Remplace();
}

void Document::MarqueEnregistre(std::optional<FichierConnu> connu)
{
    fichierConnu = std::move(connu);
    modifs.clear();
    bFichierIncertain = false;
    Q_EMIT Enregistre();
}

void Document::MarqueFichierIncertain(std::optional<FichierConnu> connu)
{
    fichierConnu = std::move(connu);
    bFichierIncertain = true;
}
