#pragma once

#include "document/Document.h"

#include <QObject>

#include <cstdint>
#include <optional>

class Etiquette;
class Grille;
class ListeDeroulante;
class ModelePages;
class Selection;

// The window's controls that the page view draws on.
struct ControlesPage
{
    Grille* grd;
    ListeDeroulante* cbo;
    ModelePages* pages;
    Etiquette* lblOffset;
    Etiquette* lblAsc;
    Etiquette* lblCar;
    Etiquette* lblFichier;
    Etiquette* lblTaille;
};

// The page view: the page of the document that the grid shows, its current cell, the
// value panel and the file's panel. It follows the document: what it shows is worked
// out again from the document after each change, never kept apart from it.
class VuePage : public QObject, private ControlesPage
{
    Q_OBJECT

public:
    VuePage(const Document& doc, const ControlesPage& controles, QObject* parent);

    // The selection drawn over each page rendered.
    void DessineAussi(const Selection& s) { selection = &s; }
    // Follows the document's signals and the page list.
    void SuitDocument();

    void AffichePage();
    void AfficheCellule();
    // Shows the byte at offset, which lies in the document: its page is selected and
    // rendered, its cell made current and described.
    void MontreOffset(std::int32_t offset);
    // The offset of the byte in the grid's current cell; nothing for a row offset, the
    // characters, an empty cell, or with no page selected (no file yet, or an empty one).
    std::optional<std::int32_t> OffsetCellule() const;
    // The page that the grid shows: the page list's selected entry, -1 with none.
    std::int32_t Page() const { return nPage; }

Q_SIGNALS:
    // The grid's current cell shows another byte, at offset, or none (-1), once per move.
    void CelluleChangee(std::int32_t offset);

private:
    void MontreDocument();
    void MontreOctetsChanges(std::int32_t debut, std::int32_t n);
    void ChoisitPage();

    const Document& doc;
    const Selection* selection = nullptr;
    std::int32_t nPage = -1;
    // The offset last told by CelluleChangee; while a move passes through other cells on
    // its way, they are not told.
    std::int32_t nOffsetSignale = -1;
    bool bCelluleEnRoute = false;
};
