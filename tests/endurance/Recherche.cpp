#include "tests/endurance/Session.h"

#include "find/FormRecherche.h"
#include "platform/Grille.h"
#include "platform/LigneEtat.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

bool EstOccurrence(const QByteArray& octets, const std::vector<int>& tMotif, int s)
{
    if (s < 0 || s + int(tMotif.size()) > octets.size())
        return false;
    for (std::size_t i = 0; i < tMotif.size(); ++i) {
        if (tMotif[i] >= 0 && static_cast<std::uint8_t>(octets[s + int(i)]) != tMotif[i])
            return false;
    }
    return true;
}

// The search of the model: a pattern's bytes, -1 for ??, from the current byte (none:
// the whole document from its start or end), going round once. The match, or -1.
int CherchePlainement(const QByteArray& octets, const std::vector<int>& tMotif, std::optional<int> courant,
                      bool bSuivant, bool& bReprise)
{
    const int n = static_cast<int>(octets.size()) - static_cast<int>(tMotif.size());
    const auto trouve = [&](int s) { return EstOccurrence(octets, tMotif, s); };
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

// Bytes in hexadecimal, -1 as ??.
QString EnHexa(const std::vector<int>& t)
{
    QStringList tHexa;
    for (const int b : t)
        tHexa << (b < 0 ? QStringLiteral("??") : Hexa(b, 2));
    return tHexa.join(u' ');
}

// The status line after a search that found o (or nothing, -1).
QString MessageRecherche(int o, bool bReprise, bool bSuivant)
{
    const QString sReprise = !bReprise ? QString()
        : bSuivant                     ? QStringLiteral("Recherche reprise au début du fichier. ")
                                       : QStringLiteral("Recherche reprise à la fin du fichier. ");
    return o >= 0 ? sReprise + QStringLiteral("Trouvé à l'offset %1.").arg(Hexa(o, 8)) : QStringLiteral("Aucune occurrence.");
}

// A count in groups of three digits, a narrow no-break space between them.
QString EnGroupes(int n)
{
    QString s = QString::number(n);
    for (qsizetype i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, QChar(0x202F));
    return s;
}

QString Octets(int n)
{
    return n < 2 ? QStringLiteral("%1 octet").arg(n) : QStringLiteral("%1 octets").arg(n);
}

} // namespace

// A pattern of 1 to 3 bytes, from the document half the time, a byte now and then ??;
// or the selection's bytes when it has no more than 3.
std::vector<int> TestEndurance::TireMotif(bool bSelection)
{
    if (const std::optional<std::pair<int, int>> p = m.Plage(); bSelection && p && p->second <= 3) {
        std::vector<int> t;
        for (int i = 0; i < p->second; ++i)
            t.push_back(m.Octet(p->first + i));
        return t;
    }
    std::vector<int> tMotif(std::size_t(hasard->Entre(1, 3)));
    const int nDepuis = m.Taille() >= int(tMotif.size()) && hasard->Pourcent(50)
        ? hasard->Entre(0, m.Taille() - int(tMotif.size())) : -1;
    for (std::size_t i = 0; i < tMotif.size(); ++i)
        tMotif[i] = hasard->Pourcent(15) ? -1 : nDepuis >= 0 ? m.Octet(nDepuis + int(i)) : hasard->Entre(0, 255);
    return tMotif;
}

// The dialog opened by its entry, the pattern and its replacement typed in hexadecimal:
// the replacement of the pattern's length but now and then, -1 as ??, and what the
// dialog should say when it is refused.
FormRecherche* TestEndurance::OuvreRemplacement(const std::vector<int>& tMotif, std::vector<int>& tRemplacement,
                                                 QString& sRefus)
{
    m.Interrompt();
    const bool bRefuse = hasard->Pourcent(10);
    tRemplacement.resize(bRefuse ? tMotif.size() + 1 : tMotif.size());
    for (int& b : tRemplacement)
        b = hasard->Pourcent(20) ? -1 : hasard->Entre(0, 255);
    sRefus = bRefuse ? QStringLiteral("Le remplacement (%1) n'a pas la longueur du motif (%2).")
                           .arg(Octets(int(tRemplacement.size())), Octets(int(tMotif.size())))
                     : QString();
    Commande("mnuGrilleRechercher");
    auto* d = form->findChild<FormRecherche*>();
    d->optHexa->setChecked(true);
    d->txtMotif->setText(EnHexa(tMotif));
    d->txtRemplacement->setText(EnHexa(tRemplacement));
    return d;
}

// The match's bytes as the replacement makes them.
QByteArray TestEndurance::Remplace(int o, const std::vector<int>& tRemplacement) const
{
    QByteArray t = m.octets.mid(o, qsizetype(tRemplacement.size()));
    for (std::size_t i = 0; i < tRemplacement.size(); ++i) {
        if (tRemplacement[i] >= 0)
            t[qsizetype(i)] = char(tRemplacement[i]);
    }
    return t;
}

// « Remplacer »: the selection replaced when it is a match (the selection drawn from the
// last search, or taken as the pattern, often is), then the next match selected.
void TestEndurance::GesteRemplacer()
{
    ++nComptes[QStringLiteral("remplacer")];
    const std::vector<int> tMotif = TireMotif(hasard->Pourcent(50));
    std::vector<int> tRemplacement;
    QString sEtat;
    FormRecherche* d = OuvreRemplacement(tMotif, tRemplacement, sEtat);
    sGeste = QStringLiteral("Remplacer « %1 » par « %2 »").arg(EnHexa(tMotif), EnHexa(tRemplacement));
    const auto m0 = int(tMotif.size());
    const std::optional<std::pair<int, int>> p = m.Plage();
    std::optional<int> courant = m.OffsetCourant();
    if (sEtat.isEmpty()) {
        if (p && p->second == m0 && EstOccurrence(m.octets, tMotif, p->first)) {
            m.Pas(p->first, Remplace(p->first, tRemplacement), false);
            m.Decrit();
            courant = p->first + m0 - 1;
            sEtat = QStringLiteral("Remplacé à l'offset %1. ").arg(Hexa(p->first, 8));
            ++nComptes[QStringLiteral("remplacées")];
        }
        bool bReprise = false;
        const int o = CherchePlainement(m.octets, tMotif, courant, true, bReprise);
        if (o >= 0) {
            m.ancre = o + m0 - 1;
            m.EtendSelection(o);
        }
        sEtat += MessageRecherche(o, bReprise, true);
    }
    QTest::mouseClick(d->cmdRemplacer, Qt::LeftButton);
    d->close();
    if (d->lblEtat->text() != sEtat)
        Ecart(QStringLiteral("remplacer : « %1 » au lieu de « %2 »").arg(d->lblEtat->text(), sEtat));
}

// « Tout remplacer »: every match from left to right, apart, as one undo step; the
// current cell and the selection stay.
void TestEndurance::GesteToutRemplacer()
{
    ++nComptes[QStringLiteral("tout remplacer")];
    const std::vector<int> tMotif = TireMotif(hasard->Pourcent(30));
    std::vector<int> tRemplacement;
    QString sEtat;
    FormRecherche* d = OuvreRemplacement(tMotif, tRemplacement, sEtat);
    sGeste = QStringLiteral("Tout remplacer « %1 » par « %2 »").arg(EnHexa(tMotif), EnHexa(tRemplacement));
    if (sEtat.isEmpty()) {
        const auto m0 = int(tMotif.size());
        QByteArray nouveaux = m.octets;
        int n = 0;
        int premier = -1;
        int dernier = -1;
        for (int s = 0; s + m0 <= m.Taille();) {
            if (!EstOccurrence(m.octets, tMotif, s)) {
                ++s;
                continue;
            }
            nouveaux.replace(s, m0, Remplace(s, tRemplacement));
            premier = premier < 0 ? s : premier;
            dernier = s + m0;
            ++n;
            s += m0;
        }
        if (n > 0) {
            const QByteArray anciens = m.octets;
            const std::set<std::int32_t> tRouges = m.modifs;
            m.Pas(premier, nouveaux.mid(premier, dernier - premier), false);
            m.Decrit();
            // Bytes of the page in sight changed, by value or mark: the page is drawn again,
            // its first cell current for a moment, whose colour labels left empty keep.
            const auto change = [&](int o) { return anciens[o] != m.octets[o] || tRouges.count(o) != m.modifs.count(o); };
            bool bPage = false;
            for (int o = 256 * m.page; m.page >= 0 && o < std::min(m.Taille(), 256 * (m.page + 1)); ++o)
                bPage = bPage || change(o);
            if (bPage && !m.OffsetCourant())
                m.couleurAsc = m.couleurCar = m.Couleur(256 * m.page);
        }
        sEtat = n == 0 ? QStringLiteral("Aucune occurrence.")
            : n == 1   ? QStringLiteral("1 occurrence remplacée.")
                       : QStringLiteral("%1 occurrences remplacées.").arg(EnGroupes(n));
        nComptes[QStringLiteral("occurrences remplacées")] += n;
    }
    QTest::mouseClick(d->cmdToutRemplacer, Qt::LeftButton);
    d->close();
    if (d->lblEtat->text() != sEtat)
        Ecart(QStringLiteral("tout remplacer : « %1 » au lieu de « %2 »").arg(d->lblEtat->text(), sEtat));
}

// A pattern of 1 to 3 bytes (taken from the document half the time, a byte now and then
// ??) searched forward or backward from the dialog's buttons, its window keys or its menu
// entries; the dialog is closed again before the next gesture.
void TestEndurance::GesteRechercher()
{
    ++nComptes[QStringLiteral("rechercher")];
    // The dialog takes the focus from the grid: a byte half typed is dropped.
    m.Interrompt();
    const std::vector<int> tMotif = TireMotif(false);
    const bool bSuivant = hasard->Pourcent(60);
    const int nFacon = hasard->Entre(0, 2); // the dialog's button, the window key, the menu entry
    sGeste = QStringLiteral("Rechercher « %1 » %2 par %3")
                 .arg(EnHexa(tMotif), bSuivant ? QStringLiteral("suivant") : QStringLiteral("précédent"),
                      QStringList{"bouton", "touche", "menu"}.at(nFacon));
    Commande("mnuGrilleRechercher");
    auto* d = form->findChild<FormRecherche*>();
    d->txtMotif->setText(EnHexa(tMotif));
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
    const QString sEtat = MessageRecherche(o, bReprise, bSuivant);
    if (bCherche && d->lblEtat->text() != sEtat)
        Ecart(QStringLiteral("recherche : « %1 » au lieu de « %2 »").arg(d->lblEtat->text(), sEtat));
    ++nComptes[o >= 0 ? QStringLiteral("trouvés") : QStringLiteral("absents")];
}
