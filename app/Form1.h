#pragma once

#include "app/Document.h"
#include "files/EcritureFichier.h"
#include "files/ExamenFichier.h"
#include "platform/DialogueFichier.h"
#include "platform/Plateforme.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <optional>

class QAction;
class QGroupBox;
class QMenu;
class QStyle;
class Etiquette;
class Grille;
class Historique;
class ListeDeroulante;
class MenuGrille;
class ModelePages;
class SessionDeBureau;

// The main window. It owns the document and shows it, and carries every command; each
// command tests its own preconditions and ends silently when they do not hold.
// The commands are defined in the folder of their subsystem: view/, files/, edit/.
// Bytes change only through doc, whose signals the page view follows (view/SuitDocument.cpp).
class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit Form1(const Plateforme& plateforme, QWidget* parent = nullptr);
    ~Form1() override;

    Document doc;
    // The new-value dialog's answer, as two hexadecimal digits (edit/).
    QString sHexa;

    // Milliseconds that opening or saving runs before its progress dialog shows.
    int nDelaiProgression = 500;

    // Page view (view/).
    void AffichePage();
    void AfficheCellule();
    void VaAOffset();
    // Shows the byte at offset, which lies in the document: its page is selected and
    // rendered, its cell made current and described.
    void MontreOffset(std::int32_t offset);
    // The offset of the byte in the grid's current cell; nothing for a row offset, the
    // characters, an empty cell, or with no page selected (no file yet, or an empty one).
    std::optional<std::int32_t> OffsetCellule() const;

    // The selection (view/Selection.cpp): the bytes from the anchor to nFinSelection,
    // either way round; none while there is no anchor. The current cell is its end
    // unless a page was chosen from the list since.
    std::optional<std::int32_t> ancreSelection;
    std::int32_t nFinSelection = 0;
    // Extends the selection from its anchor (the current byte when none) to offset,
    // clamped to the document, and shows that byte.
    void EtendSelection(std::int32_t offset);
    void FinitSelection();
    void ToutSelectionne();
    // The first offset and the count of the selected bytes, else of the current byte
    // alone; nothing with neither.
    struct Plage
    {
        std::int32_t debut;
        std::int32_t n;
    };
    std::optional<Plage> PlageSelection() const;

    // The byte being typed in the grid (edit/Frappe.cpp): its offset and first digit.
    std::optional<std::int32_t> offsetDemiOctet;
    QChar cDemiOctet;
    // The current cell moving on after a typed byte, which does not end the run.
    bool bSuiteFrappe = false;
    void TapeCaractere(QChar c);
    void AbandonneDemiOctet();
    // Ends a typed run, as any other command does: the half-typed byte goes and the
    // next typed byte starts a step of its own.
    void InterromptFrappe();

    // The clipboard (edit/Copie.cpp): the selection, else the current byte, copied in one
    // of its forms; hexadecimal pasted over the bytes from there on.
    enum class FormeCopie { Hexa, Texte, TableauC };
    void Copie(FormeCopie forme);
    void Colle();

    // The edit history (edit/Historique.h), made with the editing commands.
    Historique* historique = nullptr;
    // Undo and redo one step; the current cell goes to the step's first byte.
    void Annule();
    void Retablit();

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

    // The inspector (inspect/): opens its window, or brings it forward.
    void MontreInspecteur();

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

Q_SIGNALS:
    // The grid's current cell shows another byte, at offset, or none (-1), once per move.
    // A change of the byte itself, or a new document, is told by doc's signals.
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
    void RelieToucheMenus();
    void ConstruitMenuGrille();
    void FixeTailleEtCentre();
    void RelieEvenements();
    void RelieFinDeSession();
    // Ends the event loop at once; main then returns.
    void TermineProgramme();
    void Form_Load();
    void GrilleToucheRelachee(int codeTouche, int etatMaj);
    // How the view follows the document (view/SuitDocument.cpp).
    void SuitDocument();
    void MontreDocument();
    void MontreOctetsChanges(std::int32_t debut, std::int32_t n);
    void ChoisitPage();
    void RelieSelection();
    void DessineSelection();
    void EtendParTouche(int codeTouche);
    void EtendVersCellule(int ligne, int colonne);
    void RelieFrappe();
    // Steps of a save: the file at sFichierEnreg as it is now against the known one,
    // with the user's leave to replace it when it changed; whether the save goes on.
    bool AccepteEtatDuFichier(const CibleEnregistrement& cible, bool& bIntact);
    ResultatEcriture EcritDocument(bool bIntact, const std::optional<IdentiteFichier>& vue);

    Plateforme plateforme;
    // The page that the grid shows: the page list's selected entry, -1 with none.
    std::int32_t nPage = -1;
    // The offset last told by CelluleChangee; while a move passes through other cells on
    // its way, they are not told.
    std::int32_t nOffsetSignale = -1;
    bool bCelluleEnRoute = false;
    QStyle* styleCadres = nullptr;
};
