/*
 * Extends the selection with Shift and a key or a click, or selects the whole document. The model
 * is updated through EtendSelection, then the same key, click or menu entry goes to the window.
 */
#include "tests/endurance/Session.h"

#include "platform/Grille.h"

#include <QKeySequence>
#include <QTest>

// Shift with the keys or a click, and select all by its key or its menu entry.
void TestEndurance::GesteSelection()
{
    ++nComptes[QStringLiteral("sélection")];
    const int n = hasard->Entre(0, 99);
    if (n < 55) {
        // The distance each key moves, in bytes. Home and End carry 0 because theirs depends on
        // the row.
        static const std::vector<std::pair<Qt::Key, int>> tTouches = {
            {Qt::Key_Left, -1},   {Qt::Key_Right, 1},   {Qt::Key_Up, -16}, {Qt::Key_Down, 16},
            {Qt::Key_PageUp, -256}, {Qt::Key_PageDown, 256}, {Qt::Key_Home, 0}, {Qt::Key_End, 0}};
        sGeste = QStringLiteral("Maj+");
        const int nTouches = hasard->Entre(1, 4);
        for (int i = 0; i < nTouches; ++i) {
            const auto& [cle, nPas] = hasard->Parmi(tTouches);
            sGeste += QKeySequence(cle).toString() + u' ';
            if (const std::optional<int> o = m.OffsetCourant()) {
                // From offset 37, Home goes to 32 and End to 47. Near the document's ends these
                // sums can fall outside it, as Up from offset 5 gives -11, and EtendSelection
                // receives them as they are.
                const int debutLigne = *o - *o % 16;
                m.EtendSelection(cle == Qt::Key_Home ? debutLigne : cle == Qt::Key_End ? debutLigne + 15 : *o + nPas);
            }
            QTest::keyClick(form->grd, cle, Qt::ShiftModifier);
        }
    } else if (n < 85) {
        const auto [r, c] = ChoisitCellule();
        sGeste = QStringLiteral("Maj+clic %1,%2").arg(r).arg(c);
        // The grey is left out: nothing is clicked.
        if (r == 0)
            return;
        // On a cell without a byte the click is still sent, but the selection must not change.
        if (m.EstOctet(r, c))
            m.EtendSelection(m.Offset(r, c));
        QTest::mouseClick(form->grd->viewport(), Qt::LeftButton, Qt::ShiftModifier, Centre(r, c));
    } else {
        const bool bMenu = hasard->Pourcent(50);
        sGeste = bMenu ? QStringLiteral("Tout sélectionner") : QStringLiteral("Ctrl+A");
        if (m.Taille() > 0) {
            m.Interrompt();
            // With no page shown only the half-typed byte and the run are dropped. Otherwise the
            // anchor is set first, so that extending to the last byte covers everything.
            if (m.page >= 0) {
                m.ancre = 0;
                m.EtendSelection(m.Taille() - 1);
            }
        }
        if (bMenu) {
            Commande("mnuGrilleToutSelectionner");
        } else {
            ActiveFenetre();
            QTest::keyClick(form->grd, Qt::Key_A, Qt::ControlModifier);
        }
    }
}
