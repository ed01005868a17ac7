#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class QGroupBox;
class QPushButton;
class QTableView;
class BoiteMessage;
class Etiquette;
class ModeleInspecteur;

// What the inspector needs of the document: its bytes (empty when no file is open; the
// window copies at most 8 of them per update), the offset of the byte it inspects
// (nothing when the current cell holds none), and the move of the current cell to an
// offset within the document.
struct SourceInspecteur
{
    std::function<std::span<const std::uint8_t>()> octets;
    std::function<std::optional<std::int32_t>()> offset;
    std::function<void(std::int32_t)> vaA;
};

// The window « Inspecteur »: non-modal, of fixed size, the bytes at one offset read as
// integers, floats, dates and characters, in both byte orders. Closed, it costs nothing:
// the updates asked for while it is hidden are dropped, and it reads afresh as it shows.
class Inspecteur : public QDialog
{
    Q_OBJECT

public:
    Inspecteur(SourceInspecteur source, BoiteMessage& messages, QWidget* parent);

    // Reads the document again at the inspected offset; nothing while the window is hidden.
    void Actualise();
    // Moves the current cell of the document to the value of the table's current cell,
    // a value beyond the end refused with a message; nothing for a cell that holds no
    // integer zero or more.
    void VaAValeur();

    QGroupBox* Frame1;
    Etiquette* Label1;
    Etiquette* lblOffset;
    QTableView* tbl;
    QPushButton* cmdAller;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ConstruitFenetre();
    void ConstruitTableau();
    void RelieEvenements();
    void ActiveAller();
    void AnnonceCellule();

    SourceInspecteur source;
    BoiteMessage& messages;
    ModeleInspecteur* modele;
};
