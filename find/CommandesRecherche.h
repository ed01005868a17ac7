#pragma once

class Form1;

// The search's entries in the grid's context menu, after a separator, with their window
// keys: « Rechercher... » (Ctrl+F) opens the dialog; « Rechercher le suivant » (F3) and
// « Rechercher le précédent » (Maj+F3) repeat its search without it, and open it while
// it has no pattern yet.
void AjouteCommandesRecherche(Form1& form);
