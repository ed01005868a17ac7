#pragma once

#include <QDialog>

#include <cstdint>

class QGroupBox;
class QPushButton;
class QTableView;
class Etiquette;
class Hote;
class ModeleInspecteur;

// The window « Inspecteur »: non-modal, of fixed size, the bytes at one offset read as
// integers, floats, dates and characters, in both byte orders, at the host's current
// cell; « Aller à cette valeur » shows the byte at the value chosen; a number typed in its
// row writes the bytes. It follows the moves of the current cell, the selection and the
// document's changes; closed, it costs nothing: the updates asked for while it is hidden
// are dropped, and it reads afresh as it shows.
class Inspecteur : public QDialog
{
    Q_OBJECT

public:
    Inspecteur(Hote& hote, QWidget* parent);

    // Reads the document again at the inspected offset; nothing while the window is hidden.
    void Actualise();
    // Moves the current cell of the document to the value of the table's current cell,
    // a value beyond the end refused with a message; nothing for a cell that holds no
    // integer zero or more.
    void VaAValeur();
    // Writes the value typed in a number's cell at the inspected offset, in that row's
    // width and that column's order, as one undo step; refused with a message, nothing
    // written, when it is not a number of the row or the document ends too soon.
    void EcritValeur(int ligne, int colonne, const QString& sTexte);

    QGroupBox* Frame1;
    Etiquette* Label1;
    Etiquette* lblOffset;
    // « Sélection : N octets, de X à Y » while more than one byte is selected.
    Etiquette* lblSelection;
    QTableView* tbl;
    QPushButton* cmdAller;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ConstruitFenetre();
    void ConstruitTableau();
    void RelieEvenements();
    void ActiveAller();
    void AfficheSelection();
    void AnnonceCellule();

    Hote& hote;
    ModeleInspecteur* modele;
};
