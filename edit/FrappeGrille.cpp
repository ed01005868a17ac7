#include "edit/FrappeGrille.h"

#include "document/Document.h"
#include "document/ValeursHexa.h"
#include "edit/Historique.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "view/Selection.h"
#include "view/VuePage.h"

#include <QMenu>
#include <QScopedValueRollback>

FrappeGrille::FrappeGrille(const Document& doc, Historique& historique, VuePage& vue, Selection& selection, Grille* grd,
               QObject* parent)
    : QObject(parent), doc(doc), historique(historique), vue(vue), selection(selection), grd(grd)
{
}

void FrappeGrille::Relie(ListeDeroulante* cbo, std::initializer_list<QMenu*> tMenus)
{
    connect(grd, &Grille::Tape, this, &FrappeGrille::TapeCaractere);
    for (const auto signal : {&Grille::Echappe, &Grille::Click, &Grille::SelChange})
        connect(grd, signal, this, &FrappeGrille::InterromptFrappe);
    connect(cbo, &ListeDeroulante::Click, this, &FrappeGrille::InterromptFrappe);
    for (QMenu* menu : tMenus) {
        connect(menu, &QMenu::aboutToShow, this, &FrappeGrille::InterromptFrappe);
        connect(menu, &QMenu::triggered, this, &FrappeGrille::InterromptFrappe);
    }
}

void FrappeGrille::TapeCaractere(QChar c)
{
    const int v = ValeurHexa(c);
    const std::optional<std::int32_t> offset = vue.OffsetCellule();
    // The characters column, the row offsets and the empty cells take no typing.
    if (v < 0 || !offset)
        return;
    // The grid forgets the half byte as soon as its cell is left, whatever moved it.
    if (offsetDemiOctet != offset || grd->Saisie().isEmpty()) {
        selection.Finit();
        offsetDemiOctet = offset;
        cDemiOctet = c.toUpper();
        grd->setSaisie(QString(cDemiOctet) + u'_');
        return;
    }
    const auto b = static_cast<std::uint8_t>(ValeurHexa(cDemiOctet) * 16 + v);
    AbandonneDemiOctet();
    historique.Tape(*offset, b);
    // On to the next byte, on the next row or page at their ends; at the file's last
    // byte the current cell stays.
    if (*offset + 1 < doc.Taille()) {
        const QScopedValueRollback garde(bSuiteFrappe, true);
        vue.MontreOffset(*offset + 1);
    }
}

void FrappeGrille::AbandonneDemiOctet()
{
    if (!offsetDemiOctet)
        return;
    offsetDemiOctet.reset();
    grd->setSaisie(QString());
}

void FrappeGrille::InterromptFrappe()
{
    if (bSuiteFrappe)
        return;
    AbandonneDemiOctet();
    historique.Coupe();
}
