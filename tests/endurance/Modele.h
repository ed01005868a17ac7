#pragma once

#include "platform/Couleurs.h"
#include "tests/endurance/Hasard.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// One state of the document's history: the edit that made it from its parent.
struct Noeud
{
    int parent;
    int debut;
    QByteArray anciens;
    QByteArray nouveaux;
    int nSerie; // the typed run, -1 for any other edit
};

// The document and the window as the user should see them.
struct Modele
{
    QByteArray octets;
    // Red: the bytes that an edit on the way between the present state and the saved
    // one changed, in the tree of every state reached (worked out by Rouges).
    std::set<std::int32_t> modifs;
    std::vector<Noeud> tNoeuds{{-1, 0, {}, {}, -1}};
    std::vector<int> tPile{0}; // the undo stack's states, from the open
    int nIndex = 0;            // the present state's place in tPile
    int nSauve = 0;            // the saved state's node
    int nSerie = 0;            // the typed run a typed byte may join
    // The selection from its anchor to its end; the half-typed byte.
    std::optional<int> ancre;
    int nFin = 0;
    int nDemi = -1;
    QChar cDemi;
    bool bModifie = false;
    QString sFichierEnreg;
    QString sExtension;
    int nPages = 0;
    int page = -1; // the selected entry: the grid shows that page, or only its header row
    int ligne = 0;
    int colonne = 17;
    QString sOffset;
    QString sAsc;
    QString sCar;
    std::uint32_t couleurAsc = couleurs::Texte;
    std::uint32_t couleurCar = couleurs::Texte;
    QString sFichier;
    QString sTaille;
    // The file the document last read or saved, and whether another program wrote it since:
    // a save to it then asks first.
    QString sConnu;
    bool bConnuEnregistre = false;
    bool bConnuChange = false;

    int Taille() const { return static_cast<int>(octets.size()); }
    int Lignes() const { return page < 0 ? 0 : (std::min(256, Taille() - 256 * page) + 15) / 16; }
    int Offset(int r, int c) const { return 256 * page + 16 * (r - 1) + (c - 1); }
    bool EstOctet(int r, int c) const
    {
        return page >= 0 && r >= 1 && r <= Lignes() && c >= 1 && c <= 16 && Offset(r, c) < Taille();
    }
    std::uint8_t Octet(int o) const { return static_cast<std::uint8_t>(octets[o]); }
    std::uint32_t Couleur(int o) const { return modifs.count(o) ? couleurs::OctetModifie : couleurs::Octet; }

    // The labels describe the current cell; away from a byte they empty and keep their colours.
    void Decrit();
    void Rend();

    void ChoisitPage(int k);
    void Charge(const QByteArray& contenu, const QString& sTitre);

    void Modifie(int o, std::uint8_t v)
    {
        Pas(o, QByteArray(1, static_cast<char>(v)), false);
        Decrit();
    }

    void Enregistre();

    // Something else than a typed byte happened: the half byte goes, the run ends.
    void Interrompt()
    {
        nDemi = -1;
        ++nSerie;
    }

    // An edit of the bytes from debut: a new state, or the typed run's state grown.
    void Pas(int debut, const QByteArray& nouveaux, bool bTape);

    bool PeutAnnuler() const { return nIndex > 0; }
    bool PeutRetablir() const { return nIndex + 1 < int(tPile.size()); }
    int Annule();
    int Retablit();

    // The plain rule, over the tree: the bytes changed by the edits from the present
    // state up to the common ancestor and from there down to the saved state.
    void Rouges();

    // Shows the byte: its page rendered when it is another (a page change ends a typed
    // run unless the typing itself moves on), the cell made current.
    void MontreOffset(int o, bool bSuiteFrappe);

    std::optional<int> OffsetCourant() const
    {
        return EstOctet(ligne, colonne) ? std::optional<int>(Offset(ligne, colonne)) : std::nullopt;
    }

    void EtendSelection(int o);

    // The selected bytes, else the current one: first offset and count.
    std::optional<std::pair<int, int>> Plage() const;

    // The cells drawn selected: the selection's on this page, and the current cell.
    int CellulesSelectionnees() const;
};
