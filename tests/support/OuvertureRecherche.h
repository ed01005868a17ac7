#pragma once

class Form1;
class FormRecherche;

// Opens the « Rechercher » dialog by its key on the window's grid, the window made active
// first (a progress dialog shown by an open may have left none active); the dialog, or
// nothing when it did not show.
FormRecherche* OuvreLaRechercheParSaTouche(Form1& form);
