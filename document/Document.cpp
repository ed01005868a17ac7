/*
 * Changes the document's bytes together with the set of offsets marked as modified. Each change
 * emits VaChanger first, then Applique compares and writes while gathering an extent, and Signale
 * emits it as a single OctetsChanges. An open or a save clears the marks and the uncertainty about
 * the file before announcing itself.
 */
#include "document/Document.h"

#include <cassert>
#include <utility>

// One pass over the range: what changes is written, and the first and last offsets that
// changed widen the change's extent.
template <typename MarqueDe>
void Document::Applique(std::int32_t debut, std::span<const std::uint8_t> nouveaux, MarqueDe marqueDe, Etendue& e)
{
    assert(debut >= 0 && static_cast<std::int64_t>(debut) + std::int64_t(nouveaux.size()) <= octets.Taille());
    for (std::size_t i = 0; i < nouveaux.size(); ++i) {
        const std::int32_t o = debut + static_cast<std::int32_t>(i);
        const bool bMarque = marqueDe(i) == Marque::Modifie;
        const bool bChange = octets[o] != nouveaux[i];
        // insert and erase both update the set and tell whether the mark really changed, so this
        // must run even when the byte keeps its value.
        const bool bRemarque = bMarque ? modifs.insert(o) : modifs.erase(o) != 0;
        if (!bChange && !bRemarque)
            continue;
        octets[o] = nouveaux[i];
        if (e.premier < 0)
            e.premier = o;
        // The extent only grows rightward, which is why the ranges must come in increasing order.
        e.dernier = o;
    }
}

void Document::Signale(const Etendue& e)
{
    // Both ends are included: changes at 5 and 900 alone give a start of 5 and a count of 896.
    if (e.premier >= 0)
        Q_EMIT OctetsChanges(e.premier, e.dernier - e.premier + 1);
}

void Document::ChangeOctets(std::int32_t debut, std::span<const std::uint8_t> nouveaux, Marque marque)
{
    Q_EMIT VaChanger();
    Etendue e;
    Applique(debut, nouveaux, [marque](std::size_t) { return marque; }, e);
    Signale(e);
}

void Document::ChangeOctets(std::int32_t debut, std::span<const std::uint8_t> nouveaux, std::span<const Marque> marques)
{
    const Plage p{debut, static_cast<std::int32_t>(nouveaux.size())};
    ChangePlages({&p, 1}, nouveaux, marques);
}

void Document::ChangePlages(std::span<const Plage> plages, std::span<const std::uint8_t> nouveaux,
                            std::span<const Marque> marques)
{
    assert(marques.size() == nouveaux.size());
    Q_EMIT VaChanger();
    Etendue e;
    // Counts the bytes already consumed from nouveaux and marques, which lie end to end whatever
    // gaps separate the ranges.
    std::size_t i = 0;
    for (const Plage& p : plages) {
        assert(p.n >= 0 && i + std::size_t(p.n) <= nouveaux.size());
        const std::span<const Marque> m = marques.subspan(i, std::size_t(p.n));
        Applique(p.debut, nouveaux.subspan(i, std::size_t(p.n)), [m](std::size_t j) { return m[j]; }, e);
        i += std::size_t(p.n);
    }
    Signale(e);
}

std::vector<Document::Marque> Document::Marques(std::int32_t debut, std::int32_t n) const
{
    std::vector<Marque> tMarques(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        tMarques[i] = modifs.contains(debut + i) ? Marque::Modifie : Marque::Intact;
    return tMarques;
}

void Document::Charge(TableauOctets tNouveaux, const QString& sTitreLu)
{
    Q_EMIT VaChanger();
    octets = std::move(tNouveaux);
    modifs.clear();
    bFichierIncertain = false;
    bOuvert = true;
    // Bytes, marks and title are all in place before Recharge, so its receivers read the new
    // document.
    sTitre = sTitreLu;
    Q_EMIT Recharge();
}

void Document::MarqueEnregistre()
{
    modifs.clear();
    bFichierIncertain = false;
    Q_EMIT Enregistre();
}
