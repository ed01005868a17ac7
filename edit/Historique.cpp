#include "edit/Historique.h"

#include <vector>

// One step: its range and, for each byte, the old value, the new one and the mark kept
// as the step last moved away from the saved state. One byte, the commonest step,
// needs no storage of its own.
class EtapeOctets : public QUndoCommand
{
public:
    // nSerie: the typed run the step belongs to, -1 for a step that never joins another.
    EtapeOctets(Historique& historique, std::int32_t debut, int nSerie)
        : historique(historique), debut(debut), nSerie(nSerie)
    {
    }

    void Ajoute(std::uint8_t ancien, std::uint8_t nouveau)
    {
        if (n == 1)
            tTriplets.assign(tUn, tUn + 3);
        std::uint8_t* p = tUn;
        if (n >= 1) {
            tTriplets.resize(tTriplets.size() + 3);
            p = tTriplets.data() + tTriplets.size() - 3;
        }
        p[0] = ancien;
        p[1] = nouveau;
        p[2] = static_cast<std::uint8_t>(Document::Marque::Intact);
        ++n;
    }

    std::int32_t Debut() const { return debut; }
    std::int32_t Taille() const { return n; }
    std::uint8_t Ancien(std::int32_t i) const { return Triplets()[3 * i]; }
    std::uint8_t Nouveau(std::int32_t i) const { return Triplets()[3 * i + 1]; }
    Document::Marque MarqueGardee(std::int32_t i) const { return Document::Marque(Triplets()[3 * i + 2]); }
    void GardeMarque(std::int32_t i, Document::Marque m) { Triplets()[3 * i + 2] = static_cast<std::uint8_t>(m); }

    void undo() override { historique.Applique(*this, false); }
    void redo() override { historique.Applique(*this, true); }
    int id() const override { return nSerie < 0 ? -1 : 1; }

    bool mergeWith(const QUndoCommand* commande) override
    {
        // Called only just after the other step ran, so their kept marks go together.
        const auto* autre = static_cast<const EtapeOctets*>(commande);
        if (autre->nSerie != nSerie || autre->debut != debut + n)
            return false;
        for (std::int32_t i = 0; i < autre->n; ++i) {
            Ajoute(autre->Ancien(i), autre->Nouveau(i));
            GardeMarque(n - 1, autre->MarqueGardee(i));
        }
        return true;
    }

private:
    const std::uint8_t* Triplets() const { return n <= 1 ? tUn : tTriplets.data(); }
    std::uint8_t* Triplets() { return n <= 1 ? tUn : tTriplets.data(); }

    Historique& historique;
    std::int32_t debut;
    std::int32_t n = 0;
    int nSerie;
    std::uint8_t tUn[3] = {};
    std::vector<std::uint8_t> tTriplets;
};

Historique::Historique(Document& doc, QObject* parent) : QObject(parent), doc(doc)
{
    connect(&doc, &Document::Recharge, this, &Historique::Vide);
    connect(&doc, &Document::Enregistre, this, &Historique::MarqueEnregistre);
}

Historique::~Historique() = default;

void Historique::Ecrit(std::int32_t debut, std::span<const std::uint8_t> nouveaux)
{
    Coupe();
    auto* etape = new EtapeOctets(*this, debut, -1);
    for (std::size_t i = 0; i < nouveaux.size(); ++i)
        etape->Ajoute(doc.tOctets[debut + static_cast<std::int32_t>(i)], nouveaux[i]);
    Pousse(etape);
}

void Historique::Tape(std::int32_t offset, std::uint8_t b)
{
    auto* etape = new EtapeOctets(*this, offset, nSerie);
    etape->Ajoute(doc.tOctets[offset], b);
    Pousse(etape);
}

void Historique::Pousse(EtapeOctets* etape)
{
    bool bChange = false;
    for (std::int32_t i = 0; i < etape->Taille() && !bChange; ++i)
        bChange = etape->Ancien(i) != etape->Nouveau(i);
    if (!bChange) {
        delete etape;
        return;
    }
    // The steps after the present go; if the saved state was among them, the present is
    // where its branch is cut.
    nIndexEnregistre = std::min(nIndexEnregistre, pile.index());
    pile.push(etape);
}

std::optional<std::int32_t> Historique::Annule()
{
    Coupe();
    if (!pile.canUndo())
        return std::nullopt;
    const std::int32_t debut = static_cast<const EtapeOctets*>(pile.command(pile.index() - 1))->Debut();
    pile.undo();
    return debut;
}

std::optional<std::int32_t> Historique::Retablit()
{
    Coupe();
    if (!pile.canRedo())
        return std::nullopt;
    const std::int32_t debut = static_cast<const EtapeOctets*>(pile.command(pile.index()))->Debut();
    pile.redo();
    return debut;
}

void Historique::Applique(EtapeOctets& etape, bool bRetablit)
{
    // The stack moves after the step has run: the step's own position is worked out
    // from the one before.
    const int nPosition = bRetablit ? pile.index() + 1 : pile.index();
    const bool bEloigne = bRetablit ? nPosition > nIndexEnregistre : nPosition <= nIndexEnregistre;
    const std::int32_t n = etape.Taille();
    std::vector<std::uint8_t> tOctets(static_cast<std::size_t>(n));
    std::vector<Document::Marque> tMarques;
    if (bEloigne)
        tMarques = doc.Marques(etape.Debut(), n);
    else
        tMarques.resize(static_cast<std::size_t>(n));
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
    doc.ChangeOctets(etape.Debut(), tOctets, tMarques);
}

void Historique::Vide()
{
    pile.clear();
    nIndexEnregistre = 0;
    Coupe();
}

void Historique::MarqueEnregistre()
{
    nIndexEnregistre = pile.index();
    Coupe();
}
