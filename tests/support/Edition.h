#pragma once

#include "document/Document.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>

class Form1;
class Form2;
class Grille;
struct PlateformeScriptee;

// Opens a file through the real open command, the file dialog answering with its path.
void OuvreParLeMenu(Form1& form, PlateformeScriptee& plateforme, const QString& sChemin);

// Changes the byte at offset to b through the document, as an edit does: marked changed.
void ModifieOctet(Form1& form, std::int32_t offset, std::uint8_t b);
// Gives the bytes at the offsets the mark, their values kept.
void MarqueOctets(Form1& form, std::initializer_list<std::int32_t> tOffsets, Document::Marque marque);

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
