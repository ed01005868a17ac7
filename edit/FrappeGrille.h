#pragma once

#include <QChar>
#include <QObject>

#include <cstdint>
#include <initializer_list>
#include <optional>

class Document;
class Grille;
class Historique;
class ListeDeroulante;
class QMenu;
class Selection;
class VuePage;

// Typing a byte in the grid: the first hexadecimal digit shows in its cell, half done;
// the second writes the byte, a step of the history, and moves on. Anything else that
// happens meanwhile (a move, a click, Escape, a command) drops the first digit with
// nothing changed, and ends the typed run.
class FrappeGrille : public QObject
{
    Q_OBJECT

public:
    FrappeGrille(const Document& doc, Historique& historique, VuePage& vue, Selection& selection, Grille* grd,
           QObject* parent);

    // Follows the grid's keys, and the gestures on the page list and the menus that end a run.
    void Relie(ListeDeroulante* cbo, std::initializer_list<QMenu*> tMenus);

    void TapeCaractere(QChar c);
    void AbandonneDemiOctet();
    // Ends a typed run, as any other command does: the half-typed byte goes and the
    // next typed byte starts a step of its own.
    void InterromptFrappe();

private:
    const Document& doc;
    Historique& historique;
    VuePage& vue;
    Selection& selection;
    Grille* grd;
    // The byte being typed: its offset and first digit.
    std::optional<std::int32_t> offsetDemiOctet;
    QChar cDemiOctet;
    // The current cell moving on after a typed byte, which does not end the run.
    bool bSuiteFrappe = false;
};
