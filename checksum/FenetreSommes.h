#pragma once

#include "document/Plage.h"

#include <QDialog>
#include <QTimer>

#include <optional>

class QGroupBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class CalculSommes;
class Etiquette;
class Hote;
class ModeleSommes;
struct ResultatSommes;

// The window « Sommes de contrôle »: non-modal, of fixed size, the eight checksums of
// tAlgorithmes of the selection, else of the whole document, computed on worker threads
// (checksum/CalculSommes) with their progress and « Annuler », and the range they are of.
// Each result is copied by « Copier », Ctrl+C or its row's context menu. It follows the
// selection, every change of bytes and every open: the run going on is dropped before the
// bytes change, and a new one starts once the moves and edits have paused for a moment.
// Closed, it costs nothing: no run goes on, and it computes afresh as it shows.
class FenetreSommes : public QDialog
{
    Q_OBJECT

public:
    FenetreSommes(Hote& hote, QWidget* parent);
    ~FenetreSommes() override;

    // A new run for what is selected now, unless the last one was for the same bytes
    // and range; bForce runs it anyway. Nothing while the window is hidden.
    void Actualise(bool bForce = false);
    // Drops the run going on; the results say it was cancelled.
    void Annule();
    // Puts the result of the table's current row on the clipboard.
    void CopieSomme();
    // A run or a wait for one is going on.
    bool Calcule() const;

    // Milliseconds of quiet after a move or an edit before a new run starts.
    int nPause = 150;
    // The steps of the progress bar.
    static constexpr int nPasAvance = 1000;

    QGroupBox* Frame1;
    Etiquette* Label1;
    Etiquette* lblPlage;
    QTableView* tbl;
    Etiquette* lblEtat;
    QProgressBar* barre;
    QPushButton* cmdCopier;
    QPushButton* cmdRecalculer;
    QPushButton* cmdAnnuler;
    QMenu* mnuLigne;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void ConstruitFenetre();
    void ConstruitTableau();
    void ConstruitBoutons();
    void RelieEvenements();
    void Arrete();
    void Attend();
    void Lance(Plage plage, bool bSelection);
    void MontreAvance(qint64 nFaits, qint64 nTotal);
    void MontreResultat(const ResultatSommes& resultat);
    void ActiveBoutons();

    Hote& hote;
    ModeleSommes* modele;
    CalculSommes* calcul;
    QTimer pause;
    // What the results shown or being computed are of; nothing once the bytes changed.
    std::optional<Plage> plageCalculee;
    bool bSelectionCalculee = false;
};
