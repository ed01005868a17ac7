#include "app/Form1.h"

#include "app/ValeursHexa.h"
#include "edit/Form2.h"
#include "platform/Grille.h"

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

void Form1::ModifieValeur()
{
    AbandonneDemiOctet();
    const std::optional<std::int32_t> offset = OffsetCellule();
    if (!offset)
        return;

    // The dialog hands its value back as it closes. Should its loop end otherwise (the
    // program ending under it), no earlier value may be taken for this byte's.
    sHexa.clear();
    // The dialog lives only while it is open, so every opening starts afresh.
    {
        Form2 dialogue(*this);
        dialogue.setWindowTitle(QStringLiteral("Ancienne valeur : ") + grd->Text());
        dialogue.exec();
    }

    if (!NormaliseValeur(sHexa) || grd->Text() == sHexa)
        return;

    grd->setText(sHexa);
    tOctets[*offset] = static_cast<std::uint8_t>(HexaEnLong(sHexa));
    dicModifs.insert(*offset);
    bModifie = true;
    const int col = grd->Col();
    const int row = grd->Row();
    AffichePage();
    grd->setCol(col);
    grd->setRow(row);
    AfficheCellule();
}
