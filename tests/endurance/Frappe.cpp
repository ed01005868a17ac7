/*
 * Types one to eight keys on the grid, playing each on the model just before it is sent. Two
 * digits at one offset make a byte, which goes through Modele::Pas.
 */
#include "tests/endurance/Session.h"

#include "platform/Grille.h"
#include "tests/support/Edition.h"

#include <QTest>

// Keys on the grid: hexadecimal digits in either case, now and then another letter or Escape.
void TestEndurance::GesteTaper()
{
    ++nComptes[QStringLiteral("taper")];
    sGeste = QStringLiteral("Taper");
    if (hasard->Pourcent(40)) {
        const auto [r, c] = CliqueUneCellule();
        sGeste += QStringLiteral(" sur %1,%2").arg(r).arg(c);
    }
    static const QString sChiffres = QStringLiteral("0123456789ABCDEFabcdef");
    const int nTouches = hasard->Entre(1, 8);
    for (int i = 0; i < nTouches; ++i) {
        const int n = hasard->Entre(0, 99);
        if (n < 6) {
            sGeste += QStringLiteral(" Échap");
            m.Interrompt();
            QTest::keyClick(form->grd, Qt::Key_Escape);
            continue;
        }
        // Draws 6 to 9 give g, which is sent to the grid but changes nothing in the model.
        const QChar c = n < 10 ? QChar(u'g') : sChiffres.at(hasard->Entre(0, int(sChiffres.size()) - 1));
        sGeste += u' ';
        sGeste += c;
        const std::optional<int> o = m.OffsetCourant();
        if (c != u'g' && o) {
            // A first digit is only held, with its offset, in cDemi and nDemi; the byte stays as
            // it was.
            if (m.nDemi != *o) {
                m.ancre.reset();
                m.nDemi = *o;
                m.cDemi = c.toUpper();
            } else {
                // 4 then a gives 4 * 16 + 10 = 74.
                const int v = QString(m.cDemi).toInt(nullptr, 16) * 16 + QString(c).toInt(nullptr, 16);
                m.nDemi = -1;
                m.Pas(*o, QByteArray(1, static_cast<char>(v)), true);
                m.Decrit();
                // After the last byte the current cell stays where it is.
                if (*o + 1 < m.Taille())
                    m.MontreOffset(*o + 1, true);
            }
        }
        QTest::keyClick(form->grd, c.toLatin1());
    }
}
