#pragma once

#include "find/Motif.h"
#include "find/Recherche.h"

#include <QDialog>

#include <functional>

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

    // The buttons' commands, also run by the window keys without the dialog. Cherche is
    // false when the pattern was refused (the reason is in the status line).
    bool Cherche(Sens sens);
    void Compte();
    // Whether a pattern has been typed; without one, the keys open the dialog instead.
    bool AUnMotif() const;

    QLabel* lblMotif;
    QLineEdit* txtMotif;
    QGroupBox* fraType;
    QRadioButton* optHexa;
    QRadioButton* optTexte;
    QCheckBox* chkCasse;
    QPushButton* cmdSuivant;
    QPushButton* cmdPrecedent;
    QPushButton* cmdCompter;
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
    // The pattern as typed, or its refusal shown in the status line.
    std::optional<Motif> LitMotif();
    // Runs the scan off this thread; false when the user cancelled it.
    bool Execute(const std::function<void(const ControleBalayage&)>& balayage);
    void AfficheEtat(const QString& s);

    Hote& hote;
};
