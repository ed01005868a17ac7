#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class Form1;
class Form2;
class Grille;
struct PlateformeScriptee;

// Opens a file through the real open command, the file dialog answering with its path.
void OuvreParLeMenu(Form1& form, PlateformeScriptee& plateforme, const QString& sChemin);

// Clicks the grid cell of the given row (1 and up) and column, as a user does.
void CliqueCellule(Grille* grd, int ligne, int colonne);

// Drives the new-value dialog, which runs modally: armed before the call that may open
// it, it runs the action on the open dialog, then ends it by its close command whatever
// the action found. An armed opening that never came is dropped with the pilot.
class PiloteForm2
{
public:
    void Arme(std::function<void(Form2&)> action = {});

    int nOuvertures = 0;
    QStringList tTitres;

private:
    QObject contexte;
};
