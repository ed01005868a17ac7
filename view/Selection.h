#pragma once

#include "document/Document.h"
#include "document/Plage.h"

#include <QObject>

#include <cstdint>
#include <optional>

class Grille;
class VuePage;

// The selection: the bytes from its anchor to its end, either way round, both offsets of
// the document, so that it may span pages; the grid draws only its part on the page in
// sight. A plain move or click ends it; the gestures with Shift, a drag and « Tout
// sélectionner » extend it. None while there is no anchor. The current cell is its end
// unless a page was chosen from the list since.
class Selection : public QObject
{
    Q_OBJECT

public:
    Selection(const Document& doc, VuePage& vue, Grille* grd, QObject* parent);

    // Follows the grid's gestures and the document's opens.
    void Relie();

    std::optional<std::int32_t> Ancre() const { return ancre; }
    // Extends the selection from its anchor (the current byte when none) to offset,
    // clamped to the document, and shows that byte.
    void Etend(std::int32_t offset);
    // Selects the range from its last byte back to its first, which becomes the current cell.
    void Selectionne(Plage plage);
    void Finit();
    void ToutSelectionne();
    // The first offset and the count of the selected bytes, else of the current byte
    // alone; nothing with neither.
    std::optional<Plage> PlageSelection() const;
    // Draws the selection's part on the page in sight.
    void Dessine() const;

Q_SIGNALS:
    // A gesture is about to extend the selection: a typed run ends first.
    void VaSEtendre();
    // The selected bytes changed (extended, ended, or another document), once per gesture.
    void SelectionChangee();

private:
    void EtendParTouche(int codeTouche);
    void EtendVersCellule(int ligne, int colonne);

    const Document& doc;
    VuePage& vue;
    Grille* grd;
    std::optional<std::int32_t> ancre;
    std::int32_t nFin = 0;
};
