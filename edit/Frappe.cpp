#include "app/Form1.h"

#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"

#include <QMenu>

// Typing a byte in the grid: the first hexadecimal digit shows in its cell, half done;
// the second writes the byte and moves on. Anything else that happens meanwhile (a
// move, a click, Escape, a command) drops the first digit with nothing changed.

namespace {

int ValeurChiffre(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

void Form1::RelieFrappe()
{
    connect(grd, &Grille::Tape, this, &Form1::TapeCaractere);
    for (const auto signal : {&Grille::Echappe, &Grille::Click, &Grille::SelChange})
        connect(grd, signal, this, &Form1::AbandonneDemiOctet);
    connect(cbo, &ListeDeroulante::Click, this, &Form1::AbandonneDemiOctet);
    for (QMenu* menu : {mnuFichier, mnuOutils})
        connect(menu, &QMenu::aboutToShow, this, &Form1::AbandonneDemiOctet);
}

void Form1::TapeCaractere(QChar c)
{
    const int v = ValeurChiffre(c);
    const std::optional<std::int32_t> offset = OffsetCellule();
    // The characters column, the row offsets and the empty cells take no typing.
    if (v < 0 || !offset)
        return;
    if (offsetDemiOctet != offset) {
        FinitSelection();
        offsetDemiOctet = offset;
        cDemiOctet = c.toUpper();
        grd->setSaisie(QString(cDemiOctet) + u'_');
        return;
    }
    const auto b = static_cast<std::uint8_t>(ValeurChiffre(cDemiOctet) * 16 + v);
    AbandonneDemiOctet();
    EcritFrappe(*offset, b);
    // At the file's last byte the current cell stays.
    if (*offset + 1 < tOctets.Taille())
        MontreOffset(*offset + 1);
}

void Form1::AbandonneDemiOctet()
{
    if (!offsetDemiOctet)
        return;
    offsetDemiOctet.reset();
    grd->setSaisie(QString());
}

void Form1::EcritFrappe(std::int32_t offset, std::uint8_t b)
{
    if (tOctets[offset] == b)
        return;
    tOctets[offset] = b;
    dicModifs.insert(offset);
    bModifie = true;
    const int col = grd->Col();
    const int row = grd->Row();
    AffichePage();
    grd->setCol(col);
    grd->setRow(row);
    AfficheCellule();
}

void Form1::EcritOctets(std::int32_t debut, std::span<const std::uint8_t> octets)
{
    for (std::size_t i = 0; i < octets.size(); ++i) {
        const std::int32_t o = debut + static_cast<std::int32_t>(i);
        if (tOctets[o] != octets[i]) {
            tOctets[o] = octets[i];
            dicModifs.insert(o);
            bModifie = true;
        }
    }
    AffichePage();
}
