/*
 * Keeps the state that the window is expected to show: the bytes, the current page of 256 and its
 * cell, the selection, the undo history and the bytes changed since the last save. Charge starts
 * it all afresh. Pas, Annule and Retablit change the bytes and then have Rouges work out the
 * changed ones again, while moves end in Decrit, which renews the texts of the current cell.
 */
#include "tests/endurance/Modele.h"

#include "document/ValeursHexa.h"

void Modele::Decrit()
{
    if (!EstOctet(ligne, colonne)) {
        sOffset.clear();
        sAsc.clear();
        sCar.clear();
        return;
    }
    const int o = Offset(ligne, colonne);
    sOffset = Hexa(o, 8);
    sAsc = QString::number(Octet(o));
    sCar = DonneCar(Octet(o));
    couleurAsc = couleurCar = Couleur(o);
}

void Modele::Rend()
{
    ligne = 1;
    colonne = 1;
    Decrit();
}

void Modele::ChoisitPage(int k)
{
    // Choosing the page already shown keeps the current cell.
    if (k == page)
        return;
    page = k;
    Rend();
    Interrompt();
}

void Modele::Charge(const QByteArray& contenu, const QString& sTitre)
{
    octets = contenu;
    modifs.clear();
    bModifie = false;
    // Node 0 is the document as loaded, with no parent and no bytes; nIndex 0 therefore means
    // nothing to undo.
    tNoeuds = {{-1, 0, {}, {}, -1}};
    tPile = {0};
    nIndex = 0;
    nSauve = 0;
    ancre.reset();
    Interrompt();
    sFichierEnreg.clear();
    const qsizetype p = sTitre.lastIndexOf(u'.');
    // a.tar.gz gives *.gz, and a name without a dot *.*.
    sExtension = p < 0 ? QStringLiteral("*.*") : u'*' + sTitre.mid(p);
    nPages = (Taille() + 255) / 256;
    if (nPages > 0) {
        page = 0;
        Rend();
    } else {
        // The empty document: only the header row, no cell to describe.
        page = -1;
        ligne = 0;
        Decrit();
    }
    sFichier = sTitre;
    sTaille = QString::number(Taille()) + QStringLiteral(" octets");
}

void Modele::Enregistre()
{
    nSauve = tPile[nIndex];
    Rouges();
    Rend();
    Interrompt();
}

void Modele::Pas(int debut, const QByteArray& nouveaux, bool bTape)
{
    const QByteArray anciens = octets.mid(debut, nouveaux.size());
    if (anciens == nouveaux)
        return;
    octets.replace(debut, nouveaux.size(), nouveaux);
    Noeud& sommet = tNoeuds[tPile[nIndex]];
    // A typed byte joins the last step only within the same series, right after its bytes and with
    // nothing left to redo. Bytes typed at 16 and 17 thus make one step, undone together.
    if (bTape && nIndex > 0 && nIndex + 1 == int(tPile.size()) && sommet.nSerie == nSerie
        && sommet.debut + sommet.nouveaux.size() == debut) {
        sommet.anciens += anciens;
        sommet.nouveaux += nouveaux;
    } else {
        // Steps that could be redone leave the pile but stay in tNoeuds, where nSauve may still
        // point to one.
        tPile.resize(nIndex + 1);
        tNoeuds.push_back({tPile[nIndex], debut, anciens, nouveaux, bTape ? nSerie : -1});
        tPile.push_back(int(tNoeuds.size()) - 1);
        ++nIndex;
    }
    Rouges();
}

// There must be a step to undo, nIndex above 0; likewise Retablit needs one above nIndex.
int Modele::Annule()
{
    const Noeud& n = tNoeuds[tPile[nIndex--]];
    octets.replace(n.debut, n.anciens.size(), n.anciens);
    Rouges();
    return n.debut;
}

int Modele::Retablit()
{
    const Noeud& n = tNoeuds[tPile[++nIndex]];
    octets.replace(n.debut, n.nouveaux.size(), n.nouveaux);
    Rouges();
    return n.debut;
}

void Modele::Rouges()
{
    // The changes run from the saved node to the current one through their nearest common
    // ancestor. If 2 was saved, then undone, and 3 made from the same parent 1, the bytes of both
    // 3 and 2 are marked.
    std::set<int> tAncetres;
    for (int n = nSauve; n >= 0; n = tNoeuds[n].parent)
        tAncetres.insert(n);
    modifs.clear();
    const auto ajoute = [this](const Noeud& n) {
        for (int i = 0; i < n.nouveaux.size(); ++i)
            if (n.anciens[i] != n.nouveaux[i])
                modifs.insert(n.debut + i);
    };
    int n = tPile[nIndex];
    for (; !tAncetres.count(n); n = tNoeuds[n].parent)
        ajoute(tNoeuds[n]);
    for (int s = nSauve; s != n; s = tNoeuds[s].parent)
        ajoute(tNoeuds[s]);
    bModifie = !modifs.empty();
}

void Modele::MontreOffset(int o, bool bSuiteFrappe)
{
    if (o / 256 != page) {
        page = o / 256;
        Rend();
        if (!bSuiteFrappe)
            Interrompt();
    }
    // Offset 300 is on page 1, at 44 within it: row 3, column 13.
    ligne = o % 256 / 16 + 1;
    colonne = o % 16 + 1;
    Decrit();
}

void Modele::EtendSelection(int o)
{
    Interrompt();
    if (Taille() == 0)
        return;
    // The first extension anchors the selection at the current cell; later ones move only its end.
    if (!ancre) {
        if (!OffsetCourant())
            return;
        ancre = OffsetCourant();
    }
    nFin = std::clamp(o, 0, Taille() - 1);
    MontreOffset(nFin, false);
}

std::optional<std::pair<int, int>> Modele::Plage() const
{
    // The anchor may follow the end: 20 and 17 give offset 17 and length 4.
    if (ancre)
        return std::pair(std::min(*ancre, nFin), std::abs(*ancre - nFin) + 1);
    if (const std::optional<int> o = OffsetCourant())
        return std::pair(*o, 1);
    return std::nullopt;
}

int Modele::CellulesSelectionnees() const
{
    if (page < 0 || ligne == 0)
        return 0;
    int n = 0;
    bool bCourante = false;
    for (int r = 1; ancre && r <= Lignes(); ++r)
        for (int c = 1; c <= 16; ++c) {
            const int o = Offset(r, c);
            if (o < Taille() && o >= Plage()->first && o < Plage()->first + Plage()->second) {
                ++n;
                bCourante = bCourante || (r == ligne && c == colonne);
            }
        }
    // The current cell counts once, even when it lies outside the range.
    return n + (bCourante ? 0 : 1);
}
