/*
 * Plays copy and paste through the real clipboard. CopieAttendue writes bytes out as text and
 * serves both ways: as the copy that GesteCopier expects, and as the text that GesteColler puts on
 * the clipboard. Both gestures work on the model's Plage, the selection or else the current byte,
 * and settle the expected result before the command is sent.
 */
#include "tests/endurance/Session.h"

#include "platform/Grille.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

// The copies as a user reads them, written the plainest way.
QString CopieAttendue(const QByteArray& octets, int nForme)
{
    // The bytes 4F 6B become "4F 6B" in form 0, "Ok" in form 1 and "{ 0x4F, 0x6B }" in form 2.
    QStringList t;
    // The casts to quint8 matter where char is signed: without them the byte FF would be printed
    // as FFFFFFFF.
    for (const char b : octets) {
        if (nForme == 0)
            t << QString::asprintf("%02X", quint8(b));
        else if (nForme == 1)
            t << QString(CarDuCode(quint8(b)));
        else
            t << QString::asprintf("0x%02X", quint8(b));
    }
    if (nForme == 0)
        return t.join(u' ');
    if (nForme == 1)
        return t.join(QString());
    // Form 2 breaks after every 16 bytes, so a 17th byte starts a second, indented line.
    QStringList tLignes;
    for (qsizetype i = 0; i < t.size(); i += 16)
        tLignes << t.mid(i, 16).join(QStringLiteral(", "));
    return QStringLiteral("{ ") + tLignes.join(QStringLiteral(",\n  ")) + QStringLiteral(" }");
}

} // namespace

void TestEndurance::GesteCopier()
{
    ++nComptes[QStringLiteral("copier")];
    const int nForme = hasard->Entre(0, 2);
    // The key copies the hexadecimal form only; the other two are reached by their menu entries.
    const bool bClavier = nForme == 0 && hasard->Pourcent(50);
    static const char* const tEntrees[] = {"mnuGrilleCopier", "mnuGrilleCopierTexte", "mnuGrilleCopierC"};
    sGeste = bClavier ? QStringLiteral("Ctrl+C") : QLatin1String(tEntrees[nForme]);
    const QString sAvant = QStringLiteral("rien de copié");
    // A known text goes in first: when there is no byte to copy it must still be there afterwards.
    QGuiApplication::clipboard()->setText(sAvant);
    QString sAttendu = sAvant;
    if (const auto plage = m.Plage()) {
        m.Interrompt();
        sAttendu = CopieAttendue(m.octets.mid(plage->first, plage->second), nForme);
        sGeste += QStringLiteral(" de %1 octets").arg(plage->second);
    }
    if (bClavier) {
        ActiveFenetre();
        QTest::keyClick(form->grd, Qt::Key_C, Qt::ControlModifier);
    } else {
        Commande(tEntrees[nForme]);
    }
    if (QGuiApplication::clipboard()->text() != sAttendu)
        Ecart(QStringLiteral("presse-papiers « %1 » au lieu de « %2 »")
                  .arg(QGuiApplication::clipboard()->text().left(60), sAttendu.left(60)));
}

// One paste in ten is 200 to 600 bytes long, to run past the document's end more often.
void TestEndurance::GesteColler()
{
    ++nComptes[QStringLiteral("coller")];
    // Bytes written in one of the forms that the paste reads, or a text that it refuses.
    const QByteArray octets = OctetsAuHasard(hasard->Pourcent(10) ? hasard->Entre(200, 600) : hasard->Entre(1, 20));
    QString sTexte;
    bool bHexa = true;
    switch (hasard->Entre(0, 5)) {
    case 0: sTexte = CopieAttendue(octets, 0); break;
    case 1: sTexte = CopieAttendue(octets, 2); break;
    // Hexadecimal digits with no separator at all.
    case 2: sTexte = QString::fromLatin1(octets.toHex()); break;
    case 3:
        for (const char b : octets)
            sTexte += QString::asprintf("\\x%02x", quint8(b));
        break;
    case 4: sTexte = CopieAttendue(octets, 0).replace(u' ', QStringLiteral(",\n")); break;
    default:
        // These hold no readable list of bytes: a word, an odd digit, nothing, a prefix alone, a
        // wrong separator.
        bHexa = false;
        sTexte = hasard->Parmi(std::vector<QString>{QStringLiteral("bonjour"), QStringLiteral("4F 6"), QString(),
                                                    QStringLiteral("0x"), QStringLiteral("4F;6B")});
        break;
    }
    QGuiApplication::clipboard()->setText(sTexte);
    const bool bClavier = hasard->Pourcent(50);
    sGeste = QStringLiteral("Coller %1 « %2 »").arg(bClavier ? QStringLiteral("Ctrl+V") : QStringLiteral("menu"),
                                                      sTexte.left(20));
    // Without a selected or current byte the paste is expected to do nothing, not even to report
    // an error.
    if (const auto plage = m.Plage()) {
        m.Interrompt();
        if (!bHexa) {
            // A paste that does not fit is refused whole, not cut: from offset 90 of 100 bytes, at
            // most 10 fit. The selection gives only the starting point; its length plays no part.
            attendu.tErreurs << QStringLiteral("Le presse-papiers ne contient pas");
        } else if (octets.size() > m.Taille() - plage->first) {
            attendu.tErreurs << QStringLiteral("Le presse-papiers contient %1 octets").arg(octets.size());
        } else {
            ++nComptes[QStringLiteral("collés")];
            // The paste is a single edit outside any typed run, and its first byte becomes the
            // current cell.
            m.ancre.reset();
            m.Pas(plage->first, octets, false);
            m.MontreOffset(plage->first, false);
        }
    }
    if (bClavier) {
        ActiveFenetre();
        QTest::keyClick(form->grd, Qt::Key_V, Qt::ControlModifier);
    } else {
        Commande("mnuGrilleColler");
    }
}
