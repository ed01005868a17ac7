/*
 * Draws an undo or a redo at random, applies it to the model first, then sends the matching menu
 * command or keys to the form.
 */
#include "tests/endurance/Session.h"

#include "platform/Grille.h"

#include <QTest>

// Undo or redo by the context menu or the keys; the model's history says what comes back.
void TestEndurance::GesteAnnuler()
{
    ++nComptes[QStringLiteral("annuler/rétablir")];
    const bool bRetablir = hasard->Pourcent(40);
    const int nFacon = hasard->Entre(0, 2);
    sGeste = (bRetablir ? QStringLiteral("Rétablir") : QStringLiteral("Annuler"))
        + (nFacon == 0 ? QStringLiteral(" par le menu") : QStringLiteral(" au clavier"));
    // With nothing to undo or redo the model stays as it is, but the gesture is still sent.
    if (bRetablir ? m.PeutRetablir() : m.PeutAnnuler()) {
        ++nComptes[bRetablir ? QStringLiteral("rétablis") : QStringLiteral("annulés")];
        m.Interrompt();
        m.ancre.reset();
        m.MontreOffset(bRetablir ? m.Retablit() : m.Annule(), false);
    }
    // 0 takes the menu. Redo has two shortcuts, Ctrl+Y for 1 and Ctrl+Shift+Z for 2; undo sends
    // Ctrl+Z for both.
    if (nFacon == 0) {
        Commande(bRetablir ? "mnuGrilleRetablir" : "mnuGrilleAnnuler");
        return;
    }
    ActiveFenetre();
    if (!bRetablir)
        QTest::keyClick(form->grd, Qt::Key_Z, Qt::ControlModifier);
    else if (nFacon == 1)
        QTest::keyClick(form->grd, Qt::Key_Y, Qt::ControlModifier);
    else
        QTest::keyClick(form->grd, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}
