#pragma once

#include "platform/TacheDeFond.h"
#include "strings/Chaine.h"

#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class Etiquette;
class Hote;
class LigneEtat;
class ModeleChaines;

// The window « Chaînes »: non-modal, of fixed size, the text runs of the document (at
// least « Longueur minimale : » characters, UTF-16LE ones too on demand) in a table that
// holds millions of rows, those that hold the « Filtre : » text alone when one is typed,
// and their count. « Aller à la chaîne », Enter or a double click selects the run in the
// grid. Scans and filters run on a thread of their own (strings/BalayageChaines,
// strings/FiltreChaines) with their progress and « Annuler »; the one going on stops
// before any byte changes, and a new one starts once the edits have paused for a
// moment, at once for another file. Closed, it costs nothing: nothing runs, the list is
// let go, and it scans afresh as it shows.
class FenetreChaines : public QDialog
{
    Q_OBJECT

public:
    FenetreChaines(Hote& hote, QWidget* parent);
    ~FenetreChaines() override;

    // Selects in the grid the run of the table's current row.
    void VaALaChaine();
    // Stops the scan or filter going on, and the one waiting; the table keeps what it shows.
    void Annule();
    // A scan or filter, or the wait for one, is going on.
    bool Travaille() const;

    // Milliseconds of quiet after an edit, a setting or a letter of the filter before the
    // scan or filter starts.
    int nPause = 150;
    static constexpr int nPasAvance = 1000;

    QGroupBox* Frame1;
    QLabel* lblLongueur;
    QSpinBox* txtLongueur;
    QCheckBox* chkUtf16;
    QLabel* lblFiltre;
    QLineEdit* txtFiltre;
    QTableView* tbl;
    LigneEtat* lblNombre;
    Etiquette* lblEtat;
    QProgressBar* barre;
    QPushButton* cmdAnnuler;
    QPushButton* cmdAller;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    enum class Phase { Aucune, Balayage, Filtrage };
    // The run of the current row, by its offset, and the column: the row found again
    // in the next list.
    struct Place
    {
        std::int64_t nOffset = -1;
        int nColonne = 0;
    };

    void ConstruitFenetre();
    void ConstruitReglages();
    void ConstruitTableau();
    void ConstruitBas();
    void RelieEvenements();
    void RelieDocument();
    void RenouvelleEnteteDeLignes();

    void Interrompt();
    void Attend(bool bBalayage);
    void Reprend();
    void Balaye();
    void Filtre(Place place);
    void MontreListe(std::span<const std::uint8_t> octets, std::shared_ptr<const std::vector<Chaine>> t);
    void FinitListe(Place place);
    void Oublie();
    void MontreAvance(qint64 nFaits, qint64 nTotal);
    void MontreNombre();
    void ActiveBoutons();
    Place PlaceCourante() const;
    int LigneDOffset(std::int64_t nOffset) const;

    Hote& hote;
    ModeleChaines* modele;
    TacheDeFond tache;
    QTimer pause;
    Phase phase = Phase::Aucune;
    // The pause ends in a scan, not a filter of the list shown alone.
    bool bBalayageAttendu = false;
    std::span<const std::uint8_t> octetsListes;
    std::shared_ptr<const std::vector<Chaine>> tChaines;
};
