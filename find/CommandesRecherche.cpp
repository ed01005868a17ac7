#include "find/CommandesRecherche.h"

#include "app/Form1.h"
#include "find/CibleRecherche.h"
#include "find/FormRecherche.h"
#include "platform/MenuGrille.h"

#include <QLineEdit>

namespace {

// The main window as the dialog's target: the document's bytes in memory, the grid's
// current cell, and a match shown as « Aller à... » shows an offset, its bytes selected.
class RechercheForm1 : public QObject, public CibleRecherche
{
public:
    explicit RechercheForm1(Form1& form) : QObject(&form), form(form) {}

    std::span<const std::uint8_t> Octets() const override
    {
        return {form.doc.tOctets.Donnees(), std::size_t(form.doc.Taille())};
    }
    std::optional<std::int32_t> OffsetCourant() const override { return form.OffsetCellule(); }
    void MontreOccurrence(std::int32_t nOffset, std::int32_t nLongueur) override;

    void Ouvre();
    void Repete(Sens sens);

private:
    // Made at its first use and kept, so that it keeps its pattern while the program runs.
    FormRecherche& Dialogue();

    Form1& form;
    FormRecherche* dialogue = nullptr;
};

void RechercheForm1::MontreOccurrence(std::int32_t nOffset, std::int32_t nLongueur)
{
    // Selected from its last byte back to its first, which becomes the current cell.
    form.FinitSelection();
    form.ancreSelection = nOffset + nLongueur - 1;
    form.EtendSelection(nOffset);
}

FormRecherche& RechercheForm1::Dialogue()
{
    if (!dialogue)
        dialogue = new FormRecherche(*this, &form);
    return *dialogue;
}

void RechercheForm1::Ouvre()
{
    // As every command, a search ends the byte being typed.
    form.InterromptFrappe();
    FormRecherche& d = Dialogue();
    d.show();
    d.raise();
    d.activateWindow();
    d.txtMotif->setFocus();
    d.txtMotif->selectAll();
}

void RechercheForm1::Repete(Sens sens)
{
    form.InterromptFrappe();
    // Without a pattern, or with one that is refused, the dialog shows what to do.
    if (!dialogue || !dialogue->AUnMotif() || !dialogue->Cherche(sens))
        Ouvre();
}

} // namespace

void AjouteCommandesRecherche(Form1& form)
{
    auto* recherche = new RechercheForm1(form);
    const auto bDocument = [&form] { return form.doc.Taille() > 0; };
    form.mnuGrille->AjouteSeparateur();
    form.mnuGrille->Ajoute("mnuGrilleRechercher", QStringLiteral("Rechercher..."), {QKeySequence(Qt::CTRL | Qt::Key_F)},
                           [recherche] { recherche->Ouvre(); });
    form.mnuGrille->Ajoute("mnuGrilleSuivant", QStringLiteral("Rechercher le suivant"), {QKeySequence(Qt::Key_F3)},
                           [recherche] { recherche->Repete(Sens::Suivant); }, bDocument);
    form.mnuGrille->Ajoute("mnuGrillePrecedent", QStringLiteral("Rechercher le précédent"),
                           {QKeySequence(Qt::SHIFT | Qt::Key_F3)}, [recherche] { recherche->Repete(Sens::Precedent); },
                           bDocument);
}
