#pragma once

#include "platform/Plateforme.h"

class DialogueFichier;
class DocumentFichier;
class Enregistrement;
class QWidget;

// « Ouvrir... »: the unsaved-changes prompt, the file chosen, read with a progress
// dialog and a cancel, and the document replaced by it; a failure leaves it as it was.
class Ouverture
{
public:
    Ouverture(DocumentFichier& doc, DialogueFichier& cdg, Enregistrement& enregistrement, const Plateforme& plateforme,
              const int& nDelaiProgression, QWidget* fenetre);

    void OuvreFichier();

private:
    DocumentFichier& doc;
    DialogueFichier& cdg;
    Enregistrement& enregistrement;
    Plateforme plateforme;
    const int& nDelaiProgression;
    QWidget* fenetre;
};
