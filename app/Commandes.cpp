#include "app/Commandes.h"

#include "app/Form1.h"
#include "document/FenetreOutil.h"
#include "edit/Historique.h"
#include "find/CommandesRecherche.h"
#include "inspect/Inspecteur.h"
#include "overview/VueEnsemble.h"
#include "platform/Avis.h"
#include "platform/Grille.h"
#include "platform/MenuGrille.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

namespace {

using Touches = QList<QKeySequence>;

void AjouteEdition(Form1& form, MenuGrille& t)
{
    const auto peutCopier = [&form] { return form.PlageSelection().has_value(); };
    t.AjouteSeparateur();
    t.Ajoute("mnuGrilleAnnuler", QStringLiteral("Annuler"), {QKeySequence(Qt::CTRL | Qt::Key_Z)},
             [&form] { form.Annule(); }, [&form] { return form.historique->PeutAnnuler(); });
    t.Ajoute("mnuGrilleRetablir", QStringLiteral("Rétablir"),
             Touches{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
             [&form] { form.Retablit(); }, [&form] { return form.historique->PeutRetablir(); });
    t.AjouteSeparateur();
    t.Ajoute("mnuGrilleCopier", QStringLiteral("Copier"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
             [&form] { form.Copie(Form1::FormeCopie::Hexa); }, peutCopier);
    t.Ajoute("mnuGrilleCopierTexte", QStringLiteral("Copier en texte"), {},
             [&form] { form.Copie(Form1::FormeCopie::Texte); }, peutCopier);
    t.Ajoute("mnuGrilleCopierC", QStringLiteral("Copier en tableau C"), {},
             [&form] { form.Copie(Form1::FormeCopie::TableauC); }, peutCopier);
    t.Ajoute("mnuGrilleColler", QStringLiteral("Coller"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
             [&form] { form.Colle(); }, peutCopier);
    t.AjouteSeparateur();
    t.Ajoute("mnuGrilleToutSelectionner", QStringLiteral("Tout sélectionner"), {QKeySequence(Qt::CTRL | Qt::Key_A)},
             [&form] { form.ToutSelectionne(); }, [&form] { return form.doc.Taille() > 0; });
}

void AjouteRecherche(Form1& form, MenuGrille& t)
{
    CommandesRecherche* r = form.recherche.get();
    const auto bDocument = [&form] { return form.doc.Taille() > 0; };
    // With the dialog closed, the outcome shows beside the cell, where the user looks.
    auto* avis = new Avis(&form);
    const auto repete = [&form, r, avis](Sens sens) {
        if (const std::optional<QString> s = r->Repete(sens))
            avis->MontreACote(*form.grd, *s);
        else
            avis->hide();
    };
    t.AjouteSeparateur();
    t.Ajoute("mnuGrilleRechercher", QStringLiteral("Rechercher..."), {QKeySequence(Qt::CTRL | Qt::Key_F)},
             [r] { r->Ouvre(); });
    t.Ajoute("mnuGrilleSuivant", QStringLiteral("Rechercher le suivant"), {QKeySequence(Qt::Key_F3)},
             [repete] { repete(Sens::Suivant); }, bDocument);
    t.Ajoute("mnuGrillePrecedent", QStringLiteral("Rechercher le précédent"), {QKeySequence(Qt::SHIFT | Qt::Key_F3)},
             [repete] { repete(Sens::Precedent); }, bDocument);
}

} // namespace

void ConstruitCommandes(Form1& form)
{
    MenuGrille& t = *form.mnuGrille;
    // F10 opens the first menu, as in GNOME and KDE programs; from there the arrows and
    // Enter work as after Alt. The key belongs to the window, not to any menu item.
    t.AjouteTouche("toucheMenus", {QKeySequence(Qt::Key_F10)},
                   [&form] { form.menuBar()->setActiveAction(form.mnuFichier->menuAction()); });
    // The keys every editor has for its menus' first commands; each triggers the menu's
    // own item, prompts included, and the items themselves show no key.
    t.AjouteTouche("toucheOuvrir", {QKeySequence(Qt::CTRL | Qt::Key_O)}, [&form] { form.mnuOuvrir->trigger(); });
    t.AjouteTouche("toucheEnregistrer", {QKeySequence(Qt::CTRL | Qt::Key_S)},
                   [&form] { form.mnuEnregistrer->trigger(); });
    t.AjouteTouche("toucheAllerA", {QKeySequence(Qt::CTRL | Qt::Key_G)}, [&form] { form.mnuGoto->trigger(); });
    // Its key is the release of Enter on the grid, which no shortcut can stand for: it shows none.
    t.Ajoute("mnuGrilleModifier", QStringLiteral("Modifier la valeur"), {}, [&form] { form.ModifieValeur(); },
             [&form] { return form.OffsetCellule().has_value(); });
    AjouteEdition(form, t);
    AjouteRecherche(form, t);
    // The tool windows, last, each a FenetreOutil of its folder's window.
    t.Ajoute("mnuGrilleInspecteur", QStringLiteral("Inspecteur"), {QKeySequence(Qt::CTRL | Qt::Key_I)},
             [&form] { form.MontreInspecteur(); });
    t.Ajoute("mnuGrilleSommes", QStringLiteral("Sommes de contrôle"), {QKeySequence(Qt::CTRL | Qt::Key_H)},
             [&form] { form.MontreSommes(); });
    t.Ajoute("mnuGrilleChaines", QStringLiteral("Chaînes"), {QKeySequence(Qt::CTRL | Qt::Key_T)},
             [&form] { form.MontreChaines(); });
    t.Ajoute("mnuGrilleVueEnsemble", QStringLiteral("Vue d'ensemble"), {QKeySequence(Qt::CTRL | Qt::Key_M)},
             [&form] { form.vueEnsemble->Montre(); });
}
