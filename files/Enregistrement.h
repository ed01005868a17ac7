#pragma once

#include "files/EcritureFichier.h"
#include "files/ExamenFichier.h"
#include "platform/Plateforme.h"

#include <optional>

class DialogueFichier;
class DocumentFichier;
class QWidget;

// « Enregistrer », and the unsaved-changes prompt in front of opening and closing.
class Enregistrement
{
public:
    // nDelaiProgression: the milliseconds a save runs before its progress dialog shows;
    // fenetre: the parent of the dialogs.
    Enregistrement(DocumentFichier& doc, DialogueFichier& cdg, const Plateforme& plateforme,
                   const int& nDelaiProgression, QWidget* fenetre);

    void Enregistre();
    enum class Suite { Continuer, Arreter };
    Suite DemandeEnregistrement();

private:
    // Steps of a save: the file at sFichierEnreg as it is now against the known one,
    // with the user's leave to replace it when it changed; whether the save goes on.
    bool AccepteEtatDuFichier(const CibleEnregistrement& cible, bool& bIntact);
    ResultatEcriture EcritDocument(bool bIntact, const std::optional<IdentiteFichier>& vue);

    DocumentFichier& doc;
    DialogueFichier& cdg;
    Plateforme plateforme;
    const int& nDelaiProgression;
    QWidget* fenetre;
};
