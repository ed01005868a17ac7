#pragma once

#include "find/Recherche.h"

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
    void Repete(Sens sens);

private:
    FormRecherche& Dialogue();

    Hote& hote;
    FormRecherche* dialogue = nullptr;
};
