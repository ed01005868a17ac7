#pragma once

#include "edit/Edition.h"
#include "files/DocumentFichier.h"
#include "files/Enregistrement.h"
#include "platform/DialogueFichier.h"
#include "platform/Plateforme.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QMenu;
class QStyle;
class AllerA;
class CommandesRecherche;
class Depot;
class Etiquette;
class Fermeture;
class FrappeGrille;
class Grille;
class Historique;
class Hote;
class FenetreSommes;
class Inspecteur;
class FenetreChaines;
class ListeDeroulante;
class MenuGrille;
class ModelePages;
class Ouverture;
class Selection;
class SessionDeBureau;
class VueEnsemble;
class VuePage;
template <typename T>
class FenetreOutil;

// The main window: its controls, named as the program speaks of them, and the objects
// of each folder that own the state and do the work, built and connected here. The
// commands below are one-line calls into those objects, kept for the tests and the
// command table. Bytes change only through doc, whose signals the page view follows.
class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit Form1(const Plateforme& plateforme, QWidget* parent = nullptr);
    ~Form1() override;

    DocumentFichier doc;
    // Milliseconds that opening or saving runs before its progress dialog shows.
    int nDelaiProgression = 500;

    // The objects, each of its folder (view/, edit/, files/, find/, inspect/).
    VuePage* vue = nullptr;
    Selection* selection = nullptr;
    Historique* historique = nullptr;
    FrappeGrille* frappe = nullptr;
    Edition* edition = nullptr;
    AllerA* allerA = nullptr;
    std::unique_ptr<Enregistrement> enregistrement;
    std::unique_ptr<Ouverture> ouverture;
    std::unique_ptr<Depot> depot;
    std::unique_ptr<Fermeture> fermeture;
    // What the feature windows reach of this window (document/Hote.h), and their commands.
    Hote* hote = nullptr;
    std::unique_ptr<CommandesRecherche> recherche;
    std::unique_ptr<FenetreOutil<Inspecteur>> inspecteur;
    std::unique_ptr<FenetreOutil<FenetreSommes>> sommes;
    std::unique_ptr<FenetreOutil<VueEnsemble>> vueEnsemble;
    std::unique_ptr<FenetreOutil<FenetreChaines>> chaines;

    // Page view.
    void AffichePage();
    void AfficheCellule();
    void VaAOffset();
    void MontreOffset(std::int32_t offset);
    std::optional<std::int32_t> OffsetCellule() const;
    // The selection.
    void EtendSelection(std::int32_t offset);
    void FinitSelection();
    void ToutSelectionne();
    std::optional<Plage> PlageSelection() const;
    // Typing.
    void TapeCaractere(QChar c);
    void AbandonneDemiOctet();
    void InterromptFrappe();
    // Editing.
    using FormeCopie = Edition::FormeCopie;
    void Copie(FormeCopie forme);
    void Colle();
    void Annule();
    void Retablit();
    void ModifieValeur();
    // Files.
    void OuvreFichier();
    void OuvreFichierDepose(const QString& sChemin);
    void Enregistre();
    using Suite = Enregistrement::Suite;
    Suite DemandeEnregistrement();
    void RepondFinDeSession(SessionDeBureau& session);
    // The inspector: opens its window, or brings it forward.
    void MontreInspecteur();
    // The checksums: opens their window, or brings it forward.
    void MontreSommes();
    // The text runs: opens their window, or brings it forward.
    void MontreChaines();
    // Main window.
    void LanceCalculatrice();
    void Quitte();

    // Controls, named as the program speaks of them.
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    Etiquette* Label1;
    Etiquette* Label2;
    Etiquette* Label4;
    Etiquette* Label5;
    Etiquette* Label6;
    Etiquette* Label8;
    Etiquette* lblOffset;
    Etiquette* lblAsc;
    Etiquette* lblCar;
    Etiquette* lblFichier;
    Etiquette* lblTaille;
    ListeDeroulante* cbo;
    ModelePages* pages;
    Grille* grd;
    DialogueFichier cdg;

    QMenu* mnuFichier;
    QAction* mnuOuvrir;
    QAction* mnuEnregistrer;
    QAction* mnuSep;
    QAction* mnuQuitter;
    QMenu* mnuOutils;
    QAction* mnuModifier;
    QAction* mnuGoto;
    QAction* mnuSep2;
    QAction* mnuCalc;
    // The grid's context menu and the window's command table (app/Commandes.cpp).
    MenuGrille* mnuGrille;

Q_SIGNALS:
    // The grid's current cell shows another byte, at offset, or none (-1), once per move
    // (view/VuePage.h). A change of the byte itself, or a new document, is told by doc's signals.
    void CelluleChangee(std::int32_t offset);

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void ConstruitFenetre();
    void ConstruitPanneauPage();
    void ConstruitPanneauValeur();
    void ConstruitPanneauFichier();
    void ConstruitPanneauGrille();
    void NommePourLecteurs();
    void ConstruitMenuFichier();
    void ConstruitMenuOutils();
    void ConstruitObjets();
    void ConstruitMenuGrille();
    void FixeTailleEtCentre();
    void RelieEvenements();
    void Form_Load();
    void GrilleToucheRelachee(int codeTouche, int etatMaj);

    Plateforme plateforme;
    QStyle* styleCadres = nullptr;
};
