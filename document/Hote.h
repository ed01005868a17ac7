#pragma once

#include "document/Document.h"
#include "document/Plage.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <span>

class BoiteMessage;
class QWidget;

// What a feature window (the search, the inspector, any new tool) reaches of the main
// window that hosts it, and the only way it does: the document to read and follow, the
// current cell and the selection, showing or selecting bytes, writing bytes as one undo
// step, the window to stand beside and the message boxes. The main window implements
// it (app/HoteForm1); tests give a window one of their own.
class Hote : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The document, to follow by its signals: OctetsChanges, Recharge, Enregistre.
    virtual const Document& Doc() const = 0;
    // The document's bytes in memory, changed ones included; empty while no file is open.
    virtual std::span<const std::uint8_t> Octets() const = 0;
    // The byte in the grid's current cell; nothing for none.
    virtual std::optional<std::int32_t> OffsetCourant() const = 0;
    // The selected bytes, else the current byte alone; nothing with neither.
    virtual std::optional<Plage> PlageSelection() const = 0;

    // Ends a typed run, as every command does: the half-typed byte goes and the next
    // typed byte starts an undo step of its own.
    virtual void InterromptFrappe() = 0;
    // Shows the byte at offset, which lies in the document: its page, its cell current.
    virtual void MontreOffset(std::int32_t offset) = 0;
    // Selects the range, from its last byte back to its first, which becomes the current
    // cell on its page.
    virtual void Selectionne(Plage plage) = 0;
    // The bytes change as one undo step, of one range or many (in increasing order and
    // apart, each taking the next bytes of nouveaux); a typed run ends first.
    virtual void Ecrit(std::span<const Plage> plages, std::span<const std::uint8_t> nouveaux) = 0;

    // The main window: the parent of a tool window, and what it is placed beside.
    virtual QWidget& Fenetre() = 0;
    // The program's message boxes (scripted in the tests).
    virtual BoiteMessage& Messages() = 0;

Q_SIGNALS:
    // The current cell shows another byte, at offset, or none (-1), once per move.
    void CelluleChangee(std::int32_t offset);
};
