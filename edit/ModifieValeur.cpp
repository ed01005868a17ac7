#include "edit/Edition.h"

#include "document/Document.h"
#include "document/ValeursHexa.h"
#include "edit/Form2.h"
#include "edit/FrappeGrille.h"
#include "edit/Historique.h"
#include "view/VuePage.h"

namespace {

// The value handed back must be 1 or 2 hexadecimal digits in either case; it is made
// 2 uppercase digits. False for anything else.
bool NormaliseValeur(QString& sHexa)
{
    if (sHexa.isEmpty() || sHexa.size() >= 3)
        return false;
    sHexa = sHexa.toUpper();
    if (!EstHexa(sHexa))
        return false;
    if (sHexa.size() == 1)
        sHexa.prepend(u'0');
    return true;
}

} // namespace

void Edition::ModifieValeur()
{
    frappe.InterromptFrappe();
    const std::optional<std::int32_t> offset = vue.OffsetCellule();
    if (!offset)
        return;

    // The dialog hands its value back as it closes. Should its loop end otherwise (the
    // program ending under it), no earlier value may be taken for this byte's.
    sHexa.clear();
    const std::uint8_t bAncien = doc.tOctets[*offset];
    // The dialog lives only while it is open, so every opening starts afresh.
    {
        Form2 dialogue(bAncien, fenetre->windowIcon());
        dialogue.setWindowTitle(QStringLiteral("Ancienne valeur : ") + HexaOctet(bAncien));
        dialogue.exec();
        sHexa = dialogue.Reponse();
    }

    if (!NormaliseValeur(sHexa) || HexaOctet(bAncien) == sHexa)
        return;
    // The document tells the page view, which renders the byte changed.
    const std::uint8_t bNouveau = static_cast<std::uint8_t>(HexaEnLong(sHexa));
    historique.Ecrit(*offset, {&bNouveau, 1});
}
