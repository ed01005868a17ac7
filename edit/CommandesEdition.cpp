#include "edit/CommandesEdition.h"

#include "app/Form1.h"
#include "edit/Historique.h"
#include "platform/MenuGrille.h"

#include <QKeySequence>

void AjouteCommandesEdition(Form1& form)
{
    form.historique = new Historique(form.doc, &form);
    MenuGrille& menu = *form.mnuGrille;
    const auto peutCopier = [&form] { return form.PlageSelection().has_value(); };
    menu.AjouteSeparateur();
    menu.Ajoute("mnuGrilleAnnuler", QStringLiteral("Annuler"), {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                [&form] { form.Annule(); }, [&form] { return form.historique->PeutAnnuler(); });
    menu.Ajoute("mnuGrilleRetablir", QStringLiteral("Rétablir"),
                {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                [&form] { form.Retablit(); }, [&form] { return form.historique->PeutRetablir(); });
    menu.AjouteSeparateur();
    menu.Ajoute("mnuGrilleCopier", QStringLiteral("Copier"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
                [&form] { form.Copie(Form1::FormeCopie::Hexa); }, peutCopier);
    menu.Ajoute("mnuGrilleCopierTexte", QStringLiteral("Copier en texte"), {},
                [&form] { form.Copie(Form1::FormeCopie::Texte); }, peutCopier);
    menu.Ajoute("mnuGrilleCopierC", QStringLiteral("Copier en tableau C"), {},
                [&form] { form.Copie(Form1::FormeCopie::TableauC); }, peutCopier);
    menu.Ajoute("mnuGrilleColler", QStringLiteral("Coller"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
                [&form] { form.Colle(); }, peutCopier);
    menu.AjouteSeparateur();
    menu.Ajoute("mnuGrilleToutSelectionner", QStringLiteral("Tout sélectionner"), {QKeySequence(Qt::CTRL | Qt::Key_A)},
                [&form] { form.ToutSelectionne(); }, [&form] { return form.doc.Taille() > 0; });
}
