#pragma once

#include "app/TableauOctets.h"
#include "files/ChangementFichier.h"
#include "files/EcritureFichier.h"
#include "platform/DialogueFichier.h"
#include "platform/Plateforme.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_set>

class QAction;
class QGroupBox;
class QMenu;
class QStyle;
class Etiquette;
class Grille;
class ListeDeroulante;
class MenuGrille;
class ModelePages;
class SessionDeBureau;

// The main window. It owns the whole document and carries every command; each
// command tests its own preconditions and ends silently when they do not hold.
// The commands are defined in the folder of their subsystem: view/, files/, edit/.
class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit Form1(const Plateforme& plateforme, QWidget* parent = nullptr);
    ~Form1() override;

    // The document. dicModifs holds the offsets changed since the last open or save;
    // bModifie is true exactly while it holds one.
    QString sHexa;
    TableauOctets tOctets;
    std::unordered_set<std::int32_t> dicModifs;
    QString sFichierEnreg;
    QString sExtension;
    bool bModifie = false;
    // The file that the document last read or saved, so that a save to the same path
    // first checks that no other program changed it since. Nothing when unknown, or
    // after a save that may have left the file incomplete.
    std::optional<FichierConnu> fichierConnu;

    // Milliseconds that opening or saving runs before its progress dialog shows.
    int nDelaiProgression = 500;

    // Page view (view/).
    void AffichePage();
    void AfficheCellule();
    void VaAOffset();

    // Files (files/).
    void OuvreFichier();
    // Opens a file dropped on the window as "Ouvrir..." opens the file chosen in its dialog.
    void OuvreFichierDepose(const QString& sChemin);
    void Enregistre();
    enum class Suite { Continuer, Arreter };
    // The unsaved-changes prompt in front of opening and closing.
    Suite DemandeEnregistrement();
    // The end of the desktop session, asked as a close is; on stop the logout is
    // cancelled (files/FinDeSession.h).
    void RepondFinDeSession(SessionDeBureau& session);

    // Byte editing (edit/).
    void ModifieValeur();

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
    // The grid's context menu; each subsystem adds its commands to it.
    MenuGrille* mnuGrille;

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
    void RelieToucheMenus();
    void ConstruitMenuGrille();
    void FixeTailleEtCentre();
    void RelieEvenements();
    void RelieFinDeSession();
    // Ends the event loop at once; main then returns.
    void TermineProgramme();
    void Form_Load();
    void GrilleToucheRelachee(int codeTouche, int etatMaj);
    // Steps of a completed open: the new bytes replace the document.
    void ChargeDocument(TableauOctets tNouveaux, const QString& sTitre);
    // Steps of a save: the file at sFichierEnreg as it is now against the known one,
    // with the user's leave to replace it when it changed; whether the save goes on.
    bool AccepteEtatDuFichier(bool& bIntact);
    ResultatEcriture EcritDocument(bool bIntact);
    // The offset of the byte in the grid's current cell; nothing for a row offset, the
    // characters, an empty cell, or with no page selected (no file yet, or an empty one).
    std::optional<std::int32_t> OffsetCellule() const;

    Plateforme plateforme;
    QStyle* styleCadres = nullptr;
};
