#pragma once

#include "find/Motif.h"
#include "find/Recherche.h"
#include "find/Remplacement.h"

#include <QDialog>

#include <functional>
#include <utility>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Hote;
class LigneEtat;

// The « Rechercher » dialog: non-modal, built once and kept while the program runs, so
// that it keeps the last pattern. Each search runs on a thread of its own over the
// document's bytes (see platform/TravailDeFond.h) and its outcome shows in the status line.
class FormRecherche : public QDialog
{
    Q_OBJECT

public:
    FormRecherche(Hote& hote, QWidget* parent);

    // What a search came to: its pattern refused (the reason in the status line), a match
    // that the selection alone shows, or an outcome that the status line tells: none, a
    // wrap round the document's end, a cancel.
    enum class Issue { MotifRefuse, Trouve, ADire };

    // The buttons' commands, also run by the window keys without the dialog.
    Issue Cherche(Sens sens);
    void Compte();
    // « Remplacer »: the selection, when it is a match, replaced as one undo step, then
    // the next match found from its end; else the first match from the current cell.
    void Remplace();
    // « Tout remplacer »: every match of the document, left to right and apart, as one
    // undo step; found on the worker, nothing changed when cancelled.
    void RemplaceTout();
    // The dialog opens: a selection of 2 to 64 bytes that is not already a match
    // becomes the pattern, in hexadecimal.
    void PrendSelection();
    // Whether a pattern has been typed; without one, the keys open the dialog instead.
    bool AUnMotif() const;

    QLabel* lblMotif;
    QLineEdit* txtMotif;
    QLabel* lblRemplacement;
    QLineEdit* txtRemplacement;
    QGroupBox* fraType;
    QRadioButton* optHexa;
    QRadioButton* optTexte;
    QCheckBox* chkCasse;
    QPushButton* cmdSuivant;
    QPushButton* cmdPrecedent;
    QPushButton* cmdCompter;
    QPushButton* cmdRemplacer;
    QPushButton* cmdToutRemplacer;
    QPushButton* cmdFermer;
    LigneEtat* lblEtat;

    // Milliseconds that a search runs before the progress dialog shows.
    int nDelaiProgression = 500;
    // Called before every block of a scan: the tests make a search last with it.
    std::function<void()> ralenti;

private:
    void ConstruitFenetre();
    void ConstruitChamps();
    void ConstruitBoutons();
    void RelieEvenements();
    // The pattern as typed, or why it is refused; LitMotif shows the refusal.
    LectureMotif LectureDuMotif() const;
    std::optional<Motif> LitMotif();
    // The replacement in the pattern's mode, at its length, or its refusal shown.
    std::optional<Remplacement> LitRemplacement(std::size_t nLongueurMotif);
    std::optional<std::pair<Motif, Remplacement>> LitMotifEtRemplacement();
    // Searches from nCourant (none: the whole document) and shows the outcome after
    // sAvant, what was done first.
    Issue ChercheDepuis(const Motif& motif, std::optional<std::int32_t> nCourant, Sens sens,
                        const QString& sAvant = {});
    // Runs the scan off this thread; false when the user cancelled it.
    bool Execute(const std::function<void(const ControleBalayage&)>& balayage);
    void AfficheEtat(const QString& s);

    Hote& hote;
};
