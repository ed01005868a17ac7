#pragma once

#include "find/Recherche.h"

#include <QString>

#include <optional>

class FormRecherche;
class Hote;

// The search's commands: « Rechercher... » opens the dialog; « Rechercher le suivant »
// and « Rechercher le précédent » repeat its search without it, and open it while it
// has no pattern yet. The dialog is made at its first use and kept, so that it keeps
// its pattern while the program runs.
class CommandesRecherche
{
public:
    explicit CommandesRecherche(Hote& hote) : hote(hote) {}

    void Ouvre();
    // With the dialog closed, what the user should be told beside the current cell:
    // none found, a wrap round the document's end, a cancel; nothing when the selection
    // alone shows the match, or when the dialog shows the outcome.
    std::optional<QString> Repete(Sens sens);

private:
    FormRecherche& Dialogue();
    // Shows the dialog as it is, its pattern selected.
    void Montre();

    Hote& hote;
    FormRecherche* dialogue = nullptr;
};
