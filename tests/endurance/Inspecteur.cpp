#include "tests/endurance/Session.h"

#include "inspect/Inspecteur.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <bit>

namespace {

// What is typed in one of the inspector's number rows, and what it should make.
struct ValeurTapee
{
    QString sTexte;
    std::vector<std::uint8_t> tOctets; // little-endian; none when refused
    bool bHorsIntervalle = false;
};

// Random bytes as the row's integer, else a number out of its range.
ValeurTapee EntierAuHasard(Hasard& hasard, int nOctets, bool bSigne)
{
    ValeurTapee v;
    quint64 n = 0;
    for (int i = 0; i < nOctets; ++i) {
        v.tOctets.push_back(static_cast<std::uint8_t>(hasard.Entre(0, 255)));
        n |= quint64(v.tOctets.back()) << (8 * i);
    }
    const int nBits = 8 * nOctets;
    if (hasard.Pourcent(15)) {
        v.tOctets.clear();
        v.bHorsIntervalle = true;
        if (!bSigne && hasard.Pourcent(50))
            v.sTexte = QStringLiteral("-1");
        else if (nBits == 64)
            v.sTexte = bSigne ? QStringLiteral("9223372036854775808") : QStringLiteral("18446744073709551616");
        else
            v.sTexte = QString::number(bSigne ? qint64(1) << (nBits - 1) : qint64(1) << nBits);
    } else if (bSigne && n >> (nBits - 1) & 1) {
        v.sTexte = QString::number(nBits == 64 ? qint64(n) : qint64(n) - (qint64(1) << nBits));
    } else {
        v.sTexte = QString::number(n);
    }
    return v;
}

// A half-integer, exact in both widths, with a comma or a point.
ValeurTapee FlottantAuHasard(Hasard& hasard, int nOctets)
{
    const int a = hasard.Entre(0, 1000);
    const bool bNegatif = hasard.Pourcent(50);
    const double f = (bNegatif ? -1 : 1) * (a + 0.5);
    ValeurTapee v;
    v.sTexte = QStringLiteral("%1%2%3").arg(bNegatif ? QStringLiteral("-") : QString()).arg(a)
                   .arg(hasard.Pourcent(50) ? QStringLiteral(",5") : QStringLiteral(".5"));
    const quint64 n = nOctets == 4 ? std::bit_cast<std::uint32_t>(static_cast<float>(f)) : std::bit_cast<quint64>(f);
    for (int i = 0; i < nOctets; ++i)
        v.tOctets.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    return v;
}

} // namespace

// A value typed in one of the inspector's integer or float cells, by F2 or by its first
// character, then Enter: the model writes the row's width at the current cell in the
// column's order as one edit, or expects the refusal.
void TestEndurance::GesteEcrireInspecteur()
{
    ++nComptes[QStringLiteral("valeurs tapées")];
    Inspecteur* f = form->findChild<Inspecteur*>();
    if (!f || !f->isVisible()) {
        ActiveFenetre();
        QTest::keyClick(form->grd, Qt::Key_I, Qt::ControlModifier);
        f = form->findChild<Inspecteur*>();
        if (!f || !f->isVisible())
            return Ecart(QStringLiteral("Ctrl+I n'a pas montré l'inspecteur"));
    }
    // The table's rows: the integers, 8 to 64 bits, signed then unsigned (« Binaire » after
    // the 8-bit ones), then the 32- and 64-bit floats.
    const int nType = hasard->Entre(0, 9);
    const int ligne = nType < 2 ? nType : nType + 1;
    const int colonne = hasard->Entre(0, 1);
    const bool bFlottant = nType >= 8;
    const int nOctets = bFlottant ? 4 << (nType - 8) : 1 << (nType / 2);
    const QString sNom = f->tbl->model()->headerData(ligne, Qt::Vertical).toString();
    ValeurTapee v = bFlottant ? FlottantAuHasard(*hasard, nOctets) : EntierAuHasard(*hasard, nOctets, nType % 2 == 0);
    if (hasard->Pourcent(10)) {
        v = {QStringLiteral("douze"), {}, false};
    }
    const bool bF2 = hasard->Pourcent(50);
    sGeste = QStringLiteral("inspecteur : « %1 » en %2, %3%4")
                 .arg(v.sTexte, sNom, colonne ? QStringLiteral("gros") : QStringLiteral("petit"),
                      bF2 ? QStringLiteral(", par F2") : QString());
    const std::optional<int> o = m.OffsetCourant();
    f->tbl->setCurrentIndex(f->tbl->model()->index(ligne, colonne));
    f->tbl->setFocus();
    if (bF2)
        QTest::keyClick(f->tbl, Qt::Key_F2);
    else
        QTest::keyClicks(f->tbl, v.sTexte.left(1));
    auto* champ = f->tbl->findChild<QLineEdit*>();
    if (!o) {
        // No byte inspected: every cell a dash, none editable.
        if (champ && champ->isVisible())
            Ecart(QStringLiteral("champ de l'inspecteur ouvert sans octet"));
        return;
    }
    if (!champ || !champ->isVisible())
        return Ecart(QStringLiteral("champ de l'inspecteur non ouvert"));
    if (bF2)
        champ->selectAll();
    QTest::keyClicks(champ, bF2 ? v.sTexte : v.sTexte.mid(1));
    QTest::keyClick(champ, Qt::Key_Return);
    // The field commits, then the window writes, each a posted call.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    if (*o + nOctets > m.Taille()) {
        ++nComptes[QStringLiteral("valeurs trop près de la fin")];
        attendu.tErreurs << sNom + QStringLiteral(" : %1 octets nécessaires").arg(nOctets);
    } else if (v.tOctets.empty()) {
        ++nComptes[QStringLiteral("valeurs refusées")];
        attendu.tErreurs << v.sTexte + QStringLiteral(" : ");
    } else {
        QByteArray nouveaux;
        for (int i = 0; i < nOctets; ++i)
            nouveaux += static_cast<char>(v.tOctets[colonne ? nOctets - 1 - i : i]);
        if (nouveaux == m.octets.mid(*o, nOctets))
            return;
        ++nComptes[QStringLiteral("valeurs écrites")];
        m.Interrompt();
        m.Pas(*o, nouveaux, false);
        m.Decrit();
    }
}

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
        // « Binaire » lies between the 8-bit and the 16-bit rows.
        f->tbl->setCurrentIndex(f->tbl->model()->index(ligne < 2 ? ligne : ligne + 1, colonne));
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
    // The rows of the unsigned 8 bits, the binary, and the unsigned 16 bits.
    const auto cellule = [f](int ligne, int colonne) { return f->tbl->model()->index(ligne, colonne).data().toString(); };
    const QStringList tLus = {f->lblOffset->Caption(), cellule(1, 0), cellule(2, 0), cellule(4, 0), cellule(4, 1)};
    const QString sBinaire = o < 0 ? sTiret : QString::number(m.Octet(o), 2).rightJustified(8, u'0');
    const QStringList tVoulus = {m.sOffset, o < 0 ? sTiret : QString::number(m.Octet(o)), sBinaire, u16(false),
                                 u16(true)};
    if (tLus != tVoulus)
        Ecart(QStringLiteral("inspecteur : %1 au lieu de %2").arg(tLus.join(u' '), tVoulus.join(u' ')));
}
