#include "tests/endurance/Session.h"

#include "find/FormRecherche.h"
#include "platform/Grille.h"
#include "platform/LigneEtat.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The search of the model: a pattern's bytes, -1 for ??, from the current byte (none:
// the whole document from its start or end), going round once. The match, or -1.
int CherchePlainement(const QByteArray& octets, const std::vector<int>& tMotif, std::optional<int> courant,
                      bool bSuivant, bool& bReprise)
{
    const int n = static_cast<int>(octets.size()) - static_cast<int>(tMotif.size());
    const auto trouve = [&](int s) {
        for (std::size_t i = 0; i < tMotif.size(); ++i) {
            if (tMotif[i] >= 0 && static_cast<std::uint8_t>(octets[s + int(i)]) != tMotif[i])
                return false;
        }
        return true;
    };
    std::vector<int> tOrdre;
    if (bSuivant) {
        for (int s = courant ? *courant + 1 : 0; s <= n; ++s)
            tOrdre.push_back(s);
        for (int s = 0; courant && s <= std::min(*courant, n); ++s)
            tOrdre.push_back(-1 - s);
    } else {
        for (int s = std::min(courant ? *courant - 1 : n, n); s >= 0; --s)
            tOrdre.push_back(s);
        for (int s = n; courant && s >= *courant; --s)
            tOrdre.push_back(-1 - s);
    }
    for (const int t : tOrdre) {
        bReprise = t < 0;
        if (trouve(t < 0 ? -1 - t : t))
            return t < 0 ? -1 - t : t;
    }
    bReprise = false;
    return -1;
}

} // namespace

// A pattern of 1 to 3 bytes (taken from the document half the time, a byte now and then
// ??) searched forward or backward from the dialog's buttons, its window keys or its menu
// entries; the dialog is closed again before the next gesture.
void TestEndurance::GesteRechercher()
{
    ++nComptes[QStringLiteral("rechercher")];
    // The dialog takes the focus from the grid: a byte half typed is dropped.
    m.Interrompt();
    std::vector<int> tMotif(std::size_t(hasard->Entre(1, 3)));
    const int nDepuis = m.Taille() >= int(tMotif.size()) && hasard->Pourcent(50)
        ? hasard->Entre(0, m.Taille() - int(tMotif.size())) : -1;
    QStringList tHexa;
    for (std::size_t i = 0; i < tMotif.size(); ++i) {
        tMotif[i] = hasard->Pourcent(15) ? -1 : nDepuis >= 0 ? m.Octet(nDepuis + int(i)) : hasard->Entre(0, 255);
        tHexa << (tMotif[i] < 0 ? QStringLiteral("??") : Hexa(tMotif[i], 2));
    }
    const bool bSuivant = hasard->Pourcent(60);
    const int nFacon = hasard->Entre(0, 2); // the dialog's button, the window key, the menu entry
    sGeste = QStringLiteral("Rechercher « %1 » %2 par %3")
                 .arg(tHexa.join(u' '), bSuivant ? QStringLiteral("suivant") : QStringLiteral("précédent"),
                      QStringList{"bouton", "touche", "menu"}.at(nFacon));
    Commande("mnuGrilleRechercher");
    auto* d = form->findChild<FormRecherche*>();
    d->txtMotif->setText(tHexa.join(u' '));
    d->optHexa->setChecked(true);
    // With the keys and entries, nothing happens without a document.
    const bool bCherche = nFacon == 0 || m.Taille() > 0;
    bool bReprise = false;
    const std::optional<int> courant = m.OffsetCourant();
    const int o = bCherche ? CherchePlainement(m.octets, tMotif, courant, bSuivant, bReprise) : -1;
    if (nFacon == 0) {
        QTest::mouseClick(bSuivant ? d->cmdSuivant : d->cmdPrecedent, Qt::LeftButton);
    } else {
        d->close();
        ActiveFenetre();
        if (nFacon == 1)
            QTest::keyClick(form->grd, Qt::Key_F3, bSuivant ? Qt::NoModifier : Qt::ShiftModifier);
        else
            Commande(bSuivant ? "mnuGrilleSuivant" : "mnuGrillePrecedent");
    }
    d->close();
    if (o >= 0) {
        // The match selected from its last byte back to its first, the current cell.
        m.ancre = o + int(tMotif.size()) - 1;
        m.EtendSelection(o);
    }
    const QString sReprise = !bReprise ? QString()
        : bSuivant                     ? QStringLiteral("Recherche reprise au début du fichier. ")
                                       : QStringLiteral("Recherche reprise à la fin du fichier. ");
    const QString sEtat = o >= 0 ? sReprise + QStringLiteral("Trouvé à l'offset %1.").arg(Hexa(o, 8))
                                 : QStringLiteral("Aucune occurrence.");
    if (bCherche && d->lblEtat->text() != sEtat)
        Ecart(QStringLiteral("recherche : « %1 » au lieu de « %2 »").arg(d->lblEtat->text(), sEtat));
    ++nComptes[o >= 0 ? QStringLiteral("trouvés") : QStringLiteral("absents")];
}
