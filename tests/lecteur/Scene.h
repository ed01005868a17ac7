#pragma once

#include "app/Form1.h"
#include "tests/support/PlateformeScriptee.h"

#include <QTemporaryDir>

#include <functional>
#include <string>

// What every driver of a screen reader's reading does first: the real window shown, with
// a file of 1000 bytes counting up opened through the menu. Orders then come one a line on
// standard input, and each step done is said on standard output.
class Scene
{
    // First, so that the file outlives the window that holds it open.
    QTemporaryDir dossier;
    QString sChemin;

public:
    Scene();

    // 0 once the window shows the file, or the driver's exit status.
    int Demarre();
    // Says "pret" and hands each order to surOrdre until "fin" or the input's end.
    int Ecoute(std::function<void(const std::string&)> surOrdre);

    PlateformeScriptee plateforme;
    Form1 form;
};

void Dit(const char* sEtape);
