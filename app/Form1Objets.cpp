/*
 * Creates the window's working objects in dependency order, then forwards the form's commands and
 * Qt event handlers to them. Each object gets references to the document and to the objects built
 * before it, so the commands hold no logic and no state of their own. The destructor is defined
 * here because the unique_ptr members need their complete types, which Form1.h only declares.
 */
#include "app/Form1.h"

#include "app/Commandes.h"
#include "app/HoteForm1.h"
#include "checksum/FenetreSommes.h"
#include "document/FenetreOutil.h"
#include "edit/FrappeGrille.h"
#include "edit/Historique.h"
#include "files/Depot.h"
#include "files/Fermeture.h"
#include "files/Ouverture.h"
#include "find/CommandesRecherche.h"
#include "inspect/Inspecteur.h"
#include "overview/VueEnsemble.h"
#include "platform/MenuGrille.h"
#include "strings/FenetreChaines.h"
#include "view/AllerA.h"
#include "view/Selection.h"
#include "view/VuePage.h"

// The objects that own the window's state and do its work, and the window's commands
// as one-line calls into them.

Form1::~Form1() = default;

// The order follows the references: each object is dereferenced by the ones below it, and a line
// moved above what it uses would dereference a null pointer. The unique_ptr members are destroyed
// in reverse order of declaration, so enregistrement outlives ouverture and fermeture, which were
// given it.
void Form1::ConstruitObjets()
{
    historique = new Historique(doc, this);
    // The controls are matched by position, and the five labels share one type: swapping two would
    // compile and show values in the wrong places.
    vue = new VuePage(doc, {grd, cbo, pages, lblOffset, lblAsc, lblCar, lblFichier, lblTaille}, this);
    selection = new Selection(doc, *vue, grd, this);
    // The view and the selection need each other: the selection takes the view when built, and the
    // view learns of the selection afterwards.
    vue->DessineAussi(*selection);
    frappe = new FrappeGrille(doc, *historique, *vue, *selection, grd, this);
    // Extending the selection breaks off the typing in progress.
    connect(selection, &Selection::VaSEtendre, frappe, &FrappeGrille::InterromptFrappe);
    // Signal to signal: listeners connect to the form and need not know the view.
    connect(vue, &VuePage::CelluleChangee, this, &Form1::CelluleChangee);
    edition = new Edition({doc, *historique, *vue, *selection, *frappe, plateforme.messages, this});
    allerA = new AllerA(doc, *vue, plateforme.saisie, this);
    enregistrement = std::make_unique<Enregistrement>(doc, cdg, plateforme, nDelaiProgression, this);
    ouverture = std::make_unique<Ouverture>(doc, cdg, *enregistrement, plateforme, nDelaiProgression, this);
    depot = std::make_unique<Depot>(*ouverture, cdg, this);
    fermeture = std::make_unique<Fermeture>(doc, *enregistrement, this);
    // Comes before the feature windows, which are given this host rather than the form.
    hote = new HoteForm1(*this, plateforme.messages);
    recherche = std::make_unique<CommandesRecherche>(*hote);
    inspecteur = std::make_unique<FenetreOutil<Inspecteur>>(*hote);
    sommes = std::make_unique<FenetreOutil<FenetreSommes>>(*hote);
    vueEnsemble = std::make_unique<FenetreOutil<VueEnsemble>>(*hote);
    chaines = std::make_unique<FenetreOutil<FenetreChaines>>(*hote);
}

// mnuGrille must be set first, as ConstruitCommandes dereferences it at once. It also copies the
// recherche pointer into its search commands, so replacing that object later would leave them with
// the old one.
void Form1::ConstruitMenuGrille()
{
    mnuGrille = new MenuGrille(grd, this);
    ConstruitCommandes(*this);
}

void Form1::AffichePage() { vue->AffichePage(); }
void Form1::AfficheCellule() { vue->AfficheCellule(); }
void Form1::VaAOffset() { allerA->VaAOffset(); }
void Form1::MontreOffset(std::int32_t offset) { vue->MontreOffset(offset); }
// Also the condition given with the grid menu's "Modifier la valeur", which counts on an empty
// result when no byte is current.
std::optional<std::int32_t> Form1::OffsetCellule() const { return vue->OffsetCellule(); }

void Form1::EtendSelection(std::int32_t offset) { selection->Etend(offset); }
void Form1::FinitSelection() { selection->Finit(); }
void Form1::ToutSelectionne() { selection->ToutSelectionne(); }
// The copy and paste items of the grid's menu share this as their condition: an empty result means
// there is nothing to act on.
std::optional<Plage> Form1::PlageSelection() const { return selection->PlageSelection(); }

void Form1::TapeCaractere(QChar c) { frappe->TapeCaractere(c); }
void Form1::AbandonneDemiOctet() { frappe->AbandonneDemiOctet(); }
void Form1::InterromptFrappe() { frappe->InterromptFrappe(); }

void Form1::Copie(FormeCopie forme) { edition->Copie(forme); }
void Form1::Colle() { edition->Colle(); }
void Form1::Annule() { edition->Annule(); }
void Form1::Retablit() { edition->Retablit(); }
// Four routes meet here: the Outils menu, the grid's menu, a double click and the release of
// Enter.
void Form1::ModifieValeur() { edition->ModifieValeur(); }

void Form1::OuvreFichier() { ouverture->OuvreFichier(); }
void Form1::OuvreFichierDepose(const QString& sChemin) { depot->OuvreFichierDepose(sChemin); }
void Form1::Enregistre() { enregistrement->Enregistre(); }
Form1::Suite Form1::DemandeEnregistrement() { return enregistrement->DemandeEnregistrement(); }
void Form1::RepondFinDeSession(SessionDeBureau& session) { fermeture->RepondFinDeSession(session); }
// The base class's handler is not called, so whether the window closes is for fermeture to settle
// on the event.
void Form1::closeEvent(QCloseEvent* e) { fermeture->Ferme(e); }
void Form1::dragEnterEvent(QDragEnterEvent* e) { depot->Entre(e); }
void Form1::dropEvent(QDropEvent* e) { depot->Depose(e); }

void Form1::MontreInspecteur() { inspecteur->Montre(); }
void Form1::MontreSommes() { sommes->Montre(); }
void Form1::MontreChaines() { chaines->Montre(); }
