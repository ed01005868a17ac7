#pragma once

#include "app/Form1.h"
#include "tests/support/PlateformeScriptee.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// The real main window on the scripted desktop, shown, with a folder for its files.
struct FenetreDeTest
{
    QTemporaryDir dossier;
    PlateformeScriptee plateforme;
    Form1 form{plateforme.Interfaces()};

    FenetreDeTest() { form.show(); }
    // False when the folder or the window could not be had.
    bool Prete();
    // Writes the bytes to a file of the folder and opens it through the menu; false when
    // the file could not be written.
    bool Ouvre(const QByteArray& octets);
};

// Everything that the open command may change, one line per item, so that a comparison
// names what differs: the buffer (its address, size and bytes), the record of changes,
// the flags and texts, the page list, every grid cell with its colour, the current cell
// and every label with its colour.
QStringList EtatDuDocument(const Form1& form);

// How many of the process's file descriptors are open on the file.
int DescripteursOuverts(const QString& sChemin);

// Runs the request inside the event loop, as the desktop sends it. 0 when the handling
// ended the event loop, 2 when the loop went on after it. Whatever the handling did,
// later event loops run normally again.
int DansLaBoucle(const std::function<void()>& demande);
