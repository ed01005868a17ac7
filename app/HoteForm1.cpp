#include "app/HoteForm1.h"

#include "app/Form1.h"
#include "edit/Historique.h"
#include "view/Selection.h"

HoteForm1::HoteForm1(Form1& form, BoiteMessage& messages) : Hote(&form), form(form), messages(messages)
{
    connect(&form, &Form1::CelluleChangee, this, &Hote::CelluleChangee);
}

const Document& HoteForm1::Doc() const
{
    return form.doc;
}

std::span<const std::uint8_t> HoteForm1::Octets() const
{
    return form.doc.EstOuvert() ? std::span<const std::uint8_t>(form.doc.tOctets.Donnees(), form.doc.Taille())
                                : std::span<const std::uint8_t>();
}

std::optional<std::int32_t> HoteForm1::OffsetCourant() const
{
    return form.OffsetCellule();
}

std::optional<Plage> HoteForm1::PlageSelection() const
{
    return form.PlageSelection();
}

void HoteForm1::InterromptFrappe()
{
    form.InterromptFrappe();
}

void HoteForm1::MontreOffset(std::int32_t offset)
{
    form.MontreOffset(offset);
}

void HoteForm1::Selectionne(Plage plage)
{
    form.selection->Selectionne(plage);
}

void HoteForm1::Ecrit(std::span<const Plage> plages, std::span<const std::uint8_t> nouveaux)
{
    form.InterromptFrappe();
    form.historique->Ecrit(plages, nouveaux);
}

QWidget& HoteForm1::Fenetre()
{
    return form;
}

BoiteMessage& HoteForm1::Messages()
{
    return messages;
}
