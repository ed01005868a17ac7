#include "tests/endurance/Session.h"

#include "inspect/Inspecteur.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

// The inspector opened by its key, closed, or asked to go to the value of one of its
// integers, which the model works out from the document's bytes.
void TestEndurance::GesteInspecteur()
{
    ++nComptes[QStringLiteral("inspecteur")];
    Inspecteur* f = form->findChild<Inspecteur*>();
    if (!f || !f->isVisible() || hasard->Pourcent(10)) {
        sGeste = QStringLiteral("Ctrl+I");
        // A window key acts in the active window.
        ActiveFenetre();
        QTest::keyClick(form->grd, Qt::Key_I, Qt::ControlModifier);
        f = form->findChild<Inspecteur*>();
        if (!f || !f->isVisible())
            Ecart(QStringLiteral("Ctrl+I n'a pas montré l'inspecteur"));
    } else if (hasard->Pourcent(30)) {
        sGeste = QStringLiteral("ferme l'inspecteur");
        f->close();
    } else {
        // The integer rows: 8, 16, 32 and 64 bits, signed then unsigned; the bytes, whose
        // values most often lie in the document, half the time.
        const int ligne = hasard->Pourcent(50) ? hasard->Entre(0, 1) : hasard->Entre(2, 7);
        const int colonne = hasard->Entre(0, 1);
        const int nOctets = 1 << (ligne / 2);
        sGeste = QStringLiteral("Aller à cette valeur, %1 bits %2, %3")
                     .arg(8 * nOctets)
                     .arg(ligne % 2 ? QStringLiteral("non signé") : QStringLiteral("signé"))
                     .arg(colonne ? QStringLiteral("gros") : QStringLiteral("petit"));
        std::optional<quint64> valeur;
        const int o = m.EstOctet(m.ligne, m.colonne) ? m.Offset(m.ligne, m.colonne) : -1;
        if (o >= 0 && o + nOctets <= m.Taille()) {
            quint64 v = 0;
            for (int i = 0; i < nOctets; ++i)
                v = v << 8 | m.Octet(colonne ? o + i : o + nOctets - 1 - i);
            if (ligne % 2 || !(v >> (8 * nOctets - 1) & 1))
                valeur = v;
        }
        if (!valeur)
            ++nComptes[QStringLiteral("valeurs sans « Aller à »")];
        f->tbl->setCurrentIndex(f->tbl->model()->index(ligne, colonne));
        if (f->cmdAller->isEnabled() != valeur.has_value())
            Ecart(QStringLiteral("« Aller à cette valeur » %1").arg(f->cmdAller->isEnabled()));
        if (valeur && *valeur >= static_cast<quint64>(m.Taille())) {
            ++nComptes[QStringLiteral("valeurs hors du fichier")];
            attendu.tErreurs << QStringLiteral("Offset hors du fichier.");
        } else if (valeur) {
            ++nComptes[QStringLiteral("valeurs atteintes")];
            m.ChoisitPage(static_cast<int>(*valeur / 256));
            m.ligne = static_cast<int>(*valeur % 256 / 16) + 1;
            m.colonne = static_cast<int>(*valeur % 16) + 1;
            m.Decrit();
        }
        QTest::mouseClick(f->cmdAller, Qt::LeftButton);
    }
}

// The inspector, while it shows, reads the bytes of the current cell: its offset, the byte,
// and the 16-bit integer in both orders.
void TestEndurance::VerifieInspecteur()
{
    const Inspecteur* f = form->findChild<Inspecteur*>();
    if (!f || !f->isVisible())
        return;
    const int o = m.EstOctet(m.ligne, m.colonne) ? m.Offset(m.ligne, m.colonne) : -1;
    const QString sTiret = QStringLiteral("—");
    const auto u16 = [&](bool bGros) {
        if (o < 0 || o + 1 >= m.Taille())
            return sTiret;
        return QString::number(bGros ? m.Octet(o) << 8 | m.Octet(o + 1) : m.Octet(o + 1) << 8 | m.Octet(o));
    };
    const QStringList tLus = {f->lblOffset->Caption(), f->tbl->model()->index(1, 0).data().toString(),
                              f->tbl->model()->index(3, 0).data().toString(),
                              f->tbl->model()->index(3, 1).data().toString()};
    const QStringList tVoulus = {m.sOffset, o < 0 ? sTiret : QString::number(m.Octet(o)), u16(false), u16(true)};
    if (tLus != tVoulus)
        Ecart(QStringLiteral("inspecteur : %1 au lieu de %2").arg(tLus.join(u' '), tVoulus.join(u' ')));
}
