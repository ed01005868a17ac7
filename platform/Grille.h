#pragma once

#include <QTableView>

#include <cstdint>
#include <vector>

class ModeleGrille;

// The main window's grid: one fixed header row (row 0), a current cell named by Row and
// Col on which the cell members act, per-column widths in twips and alignment codes,
// and Redraw to fill many cells with one repaint. The program's own moves of the
// current cell raise no SelChange; the user's moves, by mouse or keyboard, do.
class Grille : public QTableView
{
    Q_OBJECT

public:
    explicit Grille(QWidget* parent = nullptr);

    int Rows() const;
    void setRows(int nLignes);
    int Row() const { return iRow; }
    void setRow(int r);
    int Col() const { return iCol; }
    void setCol(int c);
    QString Text() const;
    void setText(const QString& s);
    std::uint32_t CellForeColor() const;
    void setCellForeColor(std::uint32_t bgr);
    // What a screen reader says of the current cell besides its text; a new row has none.
    void setDescriptionCellule(const QString& s);
    int ColWidth(int colonne) const;
    void setColWidth(int colonne, int twips);
    int ColAlignment(int colonne) const;
    void setColAlignment(int colonne, int code);
    bool Redraw() const { return bRedraw; }
    void setRedraw(bool b);

    // Cells drawn selected besides the current cell, as rectangles of columns (x) and
    // rows (y, from 1); screen readers hear them as the table's selected cells. They stay
    // until replaced, whatever moves the current cell.
    void setZonesSelection(std::vector<QRect> tZones);
    // A text shown in the current cell instead of its own (a byte half typed), which
    // Text still reads; an empty text for none. Any move of the current cell drops it.
    void setSaisie(const QString& s);
    QString Saisie() const;

    // The text of any cell, for readers outside the current cell (tests, soak checks).
    QString TexteCellule(int ligne, int colonne) const;
    std::uint32_t CouleurCellule(int ligne, int colonne) const;

    // Key codes as the program knows them: 13 Enter, 27 Escape, 37 to 40 the arrows...
    static int CodeTouche(int cleQt);
    // Shift 1, Ctrl 2, Alt 4.
    static int EtatMaj(Qt::KeyboardModifiers modificateurs);

    // Typing moves nothing: the item view's type-to-search would jump to the first cell
    // whose text begins with the typed character.
    void keyboardSearch(const QString& s) override;

Q_SIGNALS:
    void Click();
    void SelChange();
    void DblClick();
    // A key was released whose press the grid received.
    void KeyUp(int codeTouche, int etatMaj);
    // Shift with an arrow, Page Up, Page Down, Home or End (key codes 33 to 40): the
    // current cell does not move; the window extends its selection.
    void Etend(int codeTouche);
    // Shift+click on a cell, or a drag reaching it: the current cell does not move.
    void EtendVers(int ligne, int colonne);
    // A printable character typed without Ctrl or Alt; Escape.
    void Tape(QChar c);
    void Echappe();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& i, const QEvent* e) const override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& courant, const QModelIndex& precedent) override;

private:
    void ConfigureApparence();
    void MontreCelluleCourante();

    ModeleGrille* modele;
    int iRow = 0;
    int iCol = 0;
    bool bRedraw = true;
    bool bMouvementProgramme = false;
    // Keys pressed while the grid had the focus and not yet released.
    QList<int> tTouchesEnfoncees;
    std::vector<QRect> tZonesSelection;
    // The left button went down with Shift: its release is no click.
    bool bPressionEtendue = false;
    int tLargeurs[18] = {};
    int tAlignements[18] = {};
};
