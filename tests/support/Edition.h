#pragma once

#include <QStringList>

class Form1;
class Grille;
struct PlateformeScriptee;

// Opens a file through the real open command, the file dialog answering with its path.
void OuvreParLeMenu(Form1& form, PlateformeScriptee& plateforme, const QString& sChemin);

// Clicks the grid cell of the given row (1 and up) and column, as a user does.
void CliqueCellule(Grille* grd, int ligne, int colonne);
