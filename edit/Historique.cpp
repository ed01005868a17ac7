#include "edit/Historique.h"

#include "edit/EtapeOctets.h"

#include <algorithm>
#include <cassert>

Historique::Historique(Document& doc, QObject* parent) : QObject(parent), doc(doc)
{
    connect(&doc, &Document::Recharge, this, &Historique::Vide);
    connect(&doc, &Document::Enregistre, this, &Historique::MarqueEnregistre);
}

Historique::~Historique() = default;

void Historique::Ecrit(std::int32_t debut, std::span<const std::uint8_t> nouveaux)
{
    const Plage plage{debut, static_cast<std::int32_t>(nouveaux.size())};
    Ecrit({&plage, 1}, nouveaux);
}

void Historique::Ecrit(std::span<const Plage> plages, std::span<const std::uint8_t> nouveaux)
{
    Coupe();
    auto etape = std::make_unique<EtapeOctets>(-1);
    std::size_t i = 0;
    for (const Plage& p : plages) {
        assert(i + std::size_t(p.n) <= nouveaux.size());
        etape->CommencePlage(p.debut);
        for (std::int32_t j = 0; j < p.n; ++j, ++i)
            etape->Ajoute(doc.tOctets[p.debut + j], nouveaux[i]);
    }
    Pousse(std::move(etape));
}

void Historique::Tape(std::int32_t offset, std::uint8_t b)
{
    auto etape = std::make_unique<EtapeOctets>(nSerie);
    etape->CommencePlage(offset);
    etape->Ajoute(doc.tOctets[offset], b);
    Pousse(std::move(etape));
}

void Historique::Pousse(std::unique_ptr<EtapeOctets> etape)
{
    if (etape->Octets() == 0 || !etape->ChangeQuelqueChose())
        return;
    // The steps after the present go; if the saved state was among them, the present is
    // where its branch is cut.
    nIndexEnregistre = std::min(nIndexEnregistre, nIndex);
    tEtapes.resize(static_cast<std::size_t>(nIndex));
    Applique(*etape, true, nIndex + 1);
    if (nIndex > 0 && tEtapes.back()->Absorbe(*etape))
        return;
    tEtapes.push_back(std::move(etape));
    ++nIndex;
}

std::optional<std::int32_t> Historique::Annule()
{
    Coupe();
    if (!PeutAnnuler())
        return std::nullopt;
    EtapeOctets& etape = *tEtapes[static_cast<std::size_t>(nIndex - 1)];
    Applique(etape, false, nIndex);
    --nIndex;
    return etape.Debut();
}

std::optional<std::int32_t> Historique::Retablit()
{
    Coupe();
    if (!PeutRetablir())
        return std::nullopt;
    EtapeOctets& etape = *tEtapes[static_cast<std::size_t>(nIndex)];
    Applique(etape, true, nIndex + 1);
    ++nIndex;
    return etape.Debut();
}

void Historique::Applique(EtapeOctets& etape, bool bRetablit, int nPosition)
{
    const bool bEloigne = bRetablit ? nPosition > nIndexEnregistre : nPosition <= nIndexEnregistre;
    const std::int32_t n = etape.Octets();
    std::vector<std::uint8_t> tOctets(static_cast<std::size_t>(n));
    std::vector<Document::Marque> tMarques;
    if (bEloigne) {
        tMarques.reserve(static_cast<std::size_t>(n));
        for (const Plage& p : etape.Plages()) {
            const std::vector<Document::Marque> tLues = doc.Marques(p.debut, p.n);
            tMarques.insert(tMarques.end(), tLues.begin(), tLues.end());
        }
    } else {
        tMarques.resize(static_cast<std::size_t>(n));
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const auto j = static_cast<std::size_t>(i);
        tOctets[j] = bRetablit ? etape.Nouveau(i) : etape.Ancien(i);
        if (!bEloigne) {
            tMarques[j] = etape.MarqueGardee(i);
        } else {
            etape.GardeMarque(i, tMarques[j]);
            // A byte that the step leaves as it was is not the step's change.
            if (etape.Ancien(i) != etape.Nouveau(i))
                tMarques[j] = Document::Marque::Modifie;
        }
    }
    doc.ChangePlages(etape.Plages(), tOctets, tMarques);
}

void Historique::Vide()
{
    tEtapes.clear();
    nIndex = 0;
    nIndexEnregistre = 0;
    Coupe();
}

void Historique::MarqueEnregistre()
{
    nIndexEnregistre = nIndex;
    Coupe();
}
