#pragma once

#include "tests/support/Edition.h"

#include <QPoint>
#include <QString>

struct FenetreDeTest;

// The gestures of a user on the real window written as words, so that a table of cases
// writes a session as a string, the gestures separated by ';':
//   "clic r c"        a click on the grid cell (row from 1, column)
//   "maj r c"         Shift+click there
//   "glisse r c r c"  a drag from the first cell to the second
//   "tape CHIFFRES"   keys on the grid
//   "dialogue HH"     the new-value dialog on the current cell, given HH
//   "colle TEXTE"     Ctrl+V of that text
//   "z", "y", "Z"     Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z
//   "enreg"           the save command, its dialog answered with the file given at the start
//   "page k"          the page chosen from the list
//   "ctrlA", "echap", "droite"
//   a key: Right, Left, Up, Down, PgUp, PgDn, Home, End, "S-" before it for Shift.
// A gesture that is none of these fails the test.
class GestesEcrits
{
public:
    explicit GestesEcrits(FenetreDeTest& fenetre, const QString& sEnregistrement = {});

    void Joue(const QString& sGeste);

private:
    QPoint Centre(int ligne, int colonne) const;
    void JoueTouche(const QString& sGeste);

    FenetreDeTest& fenetre;
    QString sEnregistrement;
    PiloteForm2 pilote;
};
