#pragma once

#include "document/Plage.h"
#include "overview/ImageBlocs.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

class QGroupBox;
class QProgressBar;
class QPushButton;
class QTableView;
class Etiquette;
class Hote;
class ModeleBlocs;
class TacheDeFond;

// The window « Vue d'ensemble »: non-modal, of fixed size, a picture of the whole
// document, a square per block coloured by what it holds and shaded by its entropy, with
// its legend; the block of the page in sight framed; a click, the keys or a row of the
// blocks' table show that block's first byte in the grid. The map is computed on the
// worker, with progress and « Annuler »; an edit has only the blocks it touched described
// again, another file the whole map. Closed, it costs nothing: it stops, drops the
// changes told, and computes again as it shows.
class VueEnsemble : public QDialog
{
    Q_OBJECT

public:
    VueEnsemble(Hote& hote, QWidget* parent);
    ~VueEnsemble() override;

    // Stops the computation running: the map keeps what it showed.
    void Annule();
    bool Calcule() const;
    // The map shown; null before the first one.
    const CarteBlocs* Carte() const { return carte.get(); }

    QGroupBox* Frame1;
    ImageBlocs* picCarte;
    QTableView* tblBlocs;
    Etiquette* lblEtat;
    QProgressBar* barProgression;
    QPushButton* cmdAnnuler;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void ConstruitFenetre();
    void ConstruitLegende();
    void ConstruitTableau();
    void RelieEvenements();

    // The document's signals: before a change, the work stops; after it, it starts again
    // for the changed bytes, or for all of them.
    void AvantChangement();
    void ApresChangement(std::int32_t debut, std::int32_t n);
    void ApresOuverture();
    // Starts the work owed: the whole map, or the blocks of the ranges told.
    void Lance();
    void Affiche(std::shared_ptr<const CarteBlocs> nouvelle, int nCote);
    // Frames the block of the current cell, its row current in the table.
    void Suit(std::int32_t offset);
    void Choisit(std::int64_t nBloc);
    void AnnonceLigne();
    void DecritBlocMarque();

    Hote& hote;
    ModeleBlocs* modele;
    TacheDeFond* tache;
    std::shared_ptr<const CarteBlocs> carte;
    int nCote = 1;
    // What the next computation owes: the whole map, or the blocks of these ranges.
    bool bToutARefaire = true;
    std::vector<Plage> tPlages;
};
