#pragma once

#include "document/ValeursHexa.h"
#include "tests/endurance/Listes.h"

#include <QString>
#include <QStringList>

#include <vector>

// The character typed for a value from 32 up: its own, or for the control characters
// the Braille pattern that the character box shows for them.
QString CaractereDe(int v);

// The new-value dialog as the user should see it.
struct ModeleForm2
{
    enum Mode { Hexa, Ascii, Caractere };
    Mode mode = Hexa;
    int v = 0;
    QString sCar;
    bool bSelection = false; // the whole character is selected, so typing replaces it

    // The hexadecimal list drives the others.
    void RegleA(int i)
    {
        v = i;
        sCar = i < 32 ? QStringLiteral(".") : CaractereDe(i);
        bSelection = false;
    }
    // The decimal list drives the others.
    void RegleB(int i)
    {
        v = i;
        sCar = DonneCar(static_cast<std::uint8_t>(i));
        bSelection = false;
    }
};

// One gesture in the new-value dialog.
struct PasForm2
{
    enum Type { Option, Liste, Tape, Efface, ToutSelectionne, Echap };
    Type type = Option;
    int n = 0; // Option: the mode; Liste: 0 the hexadecimal list, 1 the decimal one
    bool bActive = false; // Liste: the option enables the list
    std::vector<Frappe> tFrappes;
    QString sTexte;
};
