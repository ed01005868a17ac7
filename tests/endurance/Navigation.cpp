/*
 * Plays moves through the document and keeps the model in step: pages from the list, clicks on
 * cells, arrow keys and the go-to command. Each gesture moves the model first, then does the same
 * thing in the window. ChoisitCellule, Centre and Clique also serve the edit and selection
 * gestures. Cells are given as row and column, both counted as in the model: columns 1 to 16 hold
 * the bytes, 0 and 17 do not, and row 0 means the grey below the rows.
 */
#include "tests/endurance/Session.h"

#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"

#include <QAction>
#include <QTest>

// Moving through the document: the page list, clicks, arrow keys and the go-to command.

void TestEndurance::GestePage()
{
    ++nComptes[QStringLiteral("page")];
    if (m.nPages == 0) {
        // Nothing to choose: the list neither opens nor moves.
        const std::vector<Frappe> t{hasard->Pourcent(50) ? Frappe{Frappe::Ouvre, hasard->Entre(0, 3)}
                                                         : Frappe{Frappe::ToucheBoite, Qt::Key_Down}};
        sGeste = QStringLiteral("Page, liste vide : ") + Nom(t.front());
        Joue(form->cbo, t, false);
        return;
    }
    // Half the targets lie within two pages of the current one, held inside the list; the target
    // may be the current page itself.
    const int cible = hasard->Pourcent(50) ? std::clamp(m.page + hasard->Entre(-2, 2), 0, m.nPages - 1)
                                           : hasard->Entre(0, m.nPages - 1);
    const int nFacon = hasard->Entre(0, 2);
    sGeste = QStringLiteral("Page %1 de %2 vers %3").arg(m.page).arg(m.nPages).arg(cible);
    if (nFacon == 0) {
        sGeste += QStringLiteral(" par le programme");
        m.ChoisitPage(cible);
        form->cbo->setListIndex(cible);
        return;
    }
    const std::vector<Frappe> t = Chemin(m.page, cible, m.nPages, nFacon == 2);
    for (const Frappe& f : t)
        sGeste += u' ' + Nom(f);
    // Each page selected on the way to the target is chosen in the model too, since the window
    // goes through them as well.
    for (const int k : Selections(t, m.page, m.nPages, true))
        m.ChoisitPage(k);
    Joue(form->cbo, t, true);
}

// Draws a cell on the current page: 6% the grey, 12% column 0, 12% column 17, up to 10% an empty
// cell after the last byte, and otherwise a byte. A page without rows gives only the grey.
std::pair<int, int> TestEndurance::ChoisitCellule()
{
    const int nLignes = m.Lignes();
    const int n = hasard->Entre(0, 99);
    if (nLignes == 0 || n < 6)
        return {0, 0};
    const int r = hasard->Entre(1, nLignes);
    if (n < 18)
        return {r, 0};
    if (n < 30)
        return {r, 17};
    // With 35 bytes this is 34 % 16 + 1 = 3, so columns 4 to 16 of the last row are empty. With 32
    // bytes it is 16 and there is no empty cell. There is at least one byte here, since the page
    // has rows.
    const int nDerniere = (m.Taille() - 1) % 16 + 1; // bytes in the document's last row
    if (n < 40 && m.page == m.nPages - 1 && nDerniere < 16)
        return {nLignes, hasard->Entre(nDerniere + 1, 16)};
    const int rOctet = hasard->Entre(1, nLignes);
    // Counts the bytes from the row's start to the document's end. With 35 bytes, row 3 of page 0
    // starts at 32 and gives 3. On a page before the last the count goes far past 16, hence the
    // min below.
    const int nOctets = rOctet == nLignes ? (m.Taille() - 1 - m.Offset(rOctet, 1)) + 1 : 16;
    return {rOctet, hasard->Entre(1, std::min(16, nOctets))};
}

QPoint TestEndurance::Centre(int ligne, int colonne) const
{
    // The grid's model counts rows from 0, the gestures from 1; the columns agree.
    return form->grd->visualRect(form->grd->model()->index(ligne - 1, colonne)).center();
}

// A click on the cell, or on the grey below the last row where there is room for one.
void TestEndurance::Clique(int ligne, int colonne)
{
    Grille* grd = form->grd;
    if (ligne > 0) {
        CliqueCellule(grd, ligne, colonne);
        return;
    }
    const int nLignes = grd->model()->rowCount();
    // Three pixels under the last row, or near the top when there are no rows. If the rows fill
    // the viewport no click is sent, which suits callers, as a click on the grey changes nothing
    // in the model.
    const int y = nLignes == 0 ? 4 : grd->visualRect(grd->model()->index(nLignes - 1, 0)).bottom() + 3;
    if (y < grd->viewport()->height())
        QTest::mouseClick(grd->viewport(), Qt::LeftButton, {},
                          QPoint(hasard->Entre(0, grd->viewport()->width() - 1), y));
}

// Clicks a random cell and returns it. Clicking the cell that is already current still ends the
// typed run and drops the anchor, unlike an arrow key that cannot move.
std::pair<int, int> TestEndurance::CliqueUneCellule()
{
    const auto [r, c] = ChoisitCellule();
    if (r > 0) {
        m.ligne = r;
        m.colonne = c;
        m.Decrit();
        m.Interrompt();
        m.ancre.reset();
    }
    Clique(r, c);
    return {r, c};
}

void TestEndurance::GesteClic()
{
    ++nComptes[QStringLiteral("clic")];
    const auto [r, c] = CliqueUneCellule();
    sGeste = QStringLiteral("Clic %1,%2").arg(r).arg(c);
}

// One to six arrow keys, each applied to the model and then sent. Moves stop at the edges without
// wrapping or changing page; without rows the keys are sent and the model stays still.
void TestEndurance::GesteFleches()
{
    ++nComptes[QStringLiteral("flèches")];
    sGeste = QStringLiteral("Flèches");
    const int nTouches = hasard->Entre(1, 6);
    for (int i = 0; i < nTouches; ++i) {
        const Qt::Key cle = hasard->Parmi(std::vector<Qt::Key>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down});
        sGeste += cle == Qt::Key_Left ? QStringLiteral(" ←")
            : cle == Qt::Key_Right    ? QStringLiteral(" →")
            : cle == Qt::Key_Up       ? QStringLiteral(" ↑")
                                      : QStringLiteral(" ↓");
        if (m.Lignes() > 0) {
            // Columns run from 0 to 17, so 18 per row gives each cell its own number: row 2,
            // column 17 is 53 and row 3, column 0 is 54.
            const int nAvant = m.ligne * 18 + m.colonne;
            if (cle == Qt::Key_Left)
                m.colonne = std::max(0, m.colonne - 1);
            else if (cle == Qt::Key_Right)
                m.colonne = std::min(17, m.colonne + 1);
            else if (cle == Qt::Key_Up)
                m.ligne = std::max(1, m.ligne - 1);
            else
                m.ligne = std::min(m.Lignes(), m.ligne + 1);
            m.Decrit();
            // Only a move of the current cell tells the window.
            if (m.ligne * 18 + m.colonne != nAvant) {
                m.Interrompt();
                m.ancre.reset();
            }
        }
        QTest::keyClick(form->grd, cle);
    }
}

// Draws the answer: 45% valid, 5% valid behind 200 zeros, 12% out of range or too long, 26%
// malformed, and the rest empty.
QString TestEndurance::ReponseAllerA()
{
    const int n = hasard->Entre(0, 99);
    // At least 1, to keep the range below valid for an empty document.
    const int L = std::max(m.Taille(), 1);
    // A valid offset, in either case, with leading zeros now and then.
    QString sValide = QString(hasard->Pourcent(25) ? hasard->Entre(1, 6) : 0, u'0')
        + QString::number(hasard->Pourcent(10) ? L - 1 : hasard->Entre(0, L - 1), 16);
    for (QChar& c : sValide) {
        if (hasard->Pourcent(50))
            c = c.toUpper();
    }
    if (n < 45)
        return sValide;
    if (n < 50)
        return QString(200, u'0') + sValide;
    // L is the first offset past the end. The last entry is worth 1 but has 301 characters, beyond
    // the 256 that GesteAllerA accepts, whereas 200 zeros before a valid offset still fit.
    if (n < 62)
        return hasard->Parmi(
            std::vector<QString>{QString::number(L, 16), QString::number(L + hasard->Entre(0, 5000), 16),
                                 QStringLiteral("7FFFFFFF"), QStringLiteral("80000000"), QStringLiteral("ffffffff"),
                                 QStringLiteral("100000000"), QString(300, u'0') + u'1'});
    if (n < 88)
        return hasard->Parmi(std::vector<QString>{
            u' ' + sValide, sValide + u' ', QStringLiteral("0x") + sValide, QStringLiteral("&H") + sValide,
            sValide + u'G', QStringLiteral("G"), QStringLiteral("-1"), QStringLiteral("+") + sValide,
            QStringLiteral("1 0"), QStringLiteral("é"), QStringLiteral("\uFF11"), u'\t' + sValide});
    return QString();
}

void TestEndurance::GesteAllerA()
{
    ++nComptes[QStringLiteral("aller à")];
    const QString sReponse = ReponseAllerA();
    // Queued before the command is triggered, so the answer is there when the box asks for it.
    plateforme->saisie.tReponses.push_back(sReponse);
    m.Interrompt();
    sGeste = QStringLiteral("Aller à « %1 »")
                 .arg(sReponse.size() > 20 ? sReponse.left(3) + QStringLiteral("…") + sReponse.right(8) : sReponse);
    // The box is expected only when the size label is filled and does not begin with 0. The typed
    // run ends in either case.
    const bool bBoite = !m.sTaille.isEmpty() && !m.sTaille.startsWith(u'0');
    if (bBoite) {
        ++attendu.nSaisies;
        const QString s = sReponse.toUpper();
        const bool bHexa = !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
        });
        // Reads the digits one by one: 1A3 gives 1, 26, then 419, which is page 1, row 11, column
        // 4. Giving up as soon as the value reaches the document's size keeps long answers from
        // overflowing.
        qint64 offset = bHexa && s.size() <= 256 ? 0 : -1;
        for (qsizetype i = 0; offset >= 0 && i < s.size(); ++i) {
            const char16_t u = s.at(i).unicode();
            offset = offset * 16 + (u <= u'9' ? u - u'0' : u - u'A' + 10);
            if (offset >= m.Taille())
                offset = -1;
        }
        if (offset >= 0) {
            m.ChoisitPage(static_cast<int>(offset / 256));
            m.ligne = static_cast<int>(offset % 256 / 16) + 1;
            m.colonne = static_cast<int>(offset % 16) + 1;
            m.Decrit();
        }
    }
    form->mnuGoto->trigger();
}
