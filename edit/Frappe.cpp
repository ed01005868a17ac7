#include "app/Form1.h"

#include "document/ValeursHexa.h"
#include "edit/Historique.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"

#include <QMenu>
#include <QScopedValueRollback>

// Typing a byte in the grid: the first hexadecimal digit shows in its cell, half done;
// the second writes the byte, a step of the history, and moves on. Anything else that
// happens meanwhile (a move, a click, Escape, a command) drops the first digit with
// nothing changed, and ends the typed run.

void Form1::RelieFrappe()
{
    connect(grd, &Grille::Tape, this, &Form1::TapeCaractere);
    for (const auto signal : {&Grille::Echappe, &Grille::Click, &Grille::SelChange})
        connect(grd, signal, this, &Form1::InterromptFrappe);
    connect(cbo, &ListeDeroulante::Click, this, &Form1::InterromptFrappe);
    for (QMenu* menu : {mnuFichier, mnuOutils}) {
        connect(menu, &QMenu::aboutToShow, this, &Form1::InterromptFrappe);
        connect(menu, &QMenu::triggered, this, &Form1::InterromptFrappe);
    }
}

void Form1::TapeCaractere(QChar c)
{
    const int v = ValeurHexa(c);
    const std::optional<std::int32_t> offset = OffsetCellule();
    // The characters column, the row offsets and the empty cells take no typing.
    if (v < 0 || !offset)
        return;
    // The grid forgets the half byte as soon as its cell is left, whatever moved it.
    if (offsetDemiOctet != offset || grd->Saisie().isEmpty()) {
        FinitSelection();
        offsetDemiOctet = offset;
        cDemiOctet = c.toUpper();
        grd->setSaisie(QString(cDemiOctet) + u'_');
        return;
    }
    const auto b = static_cast<std::uint8_t>(ValeurHexa(cDemiOctet) * 16 + v);
    AbandonneDemiOctet();
    historique->Tape(*offset, b);
    // On to the next byte, on the next row or page at their ends; at the file's last
    // byte the current cell stays.
    if (*offset + 1 < doc.Taille()) {
        const QScopedValueRollback garde(bSuiteFrappe, true);
        MontreOffset(*offset + 1);
    }
}

void Form1::AbandonneDemiOctet()
{
    if (!offsetDemiOctet)
        return;
    offsetDemiOctet.reset();
    grd->setSaisie(QString());
}

void Form1::InterromptFrappe()
{
    if (bSuiteFrappe)
        return;
    AbandonneDemiOctet();
    if (historique)
        historique->Coupe();
}
