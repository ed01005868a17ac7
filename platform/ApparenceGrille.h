#pragma once

#include <QAbstractItemView>
#include <QProxyStyle>
#include <QStyledItemDelegate>

class QHeaderView;
class QTableView;

// The grid's own look: grid lines in the background colour; header sections on the
// background colour, a dark line on their right and at their foot, the text 2 pixels in.
// Drawn here, not by a style sheet: Qt's style-sheet machinery would take over every
// part of the grid and cost more to set up than the rest of the window.
class StyleGrille : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// Paints the cells' texts so that every character takes its own place: the soft hyphen,
// which text layout shows only where a line breaks, is painted as a hyphen. The model
// keeps the character itself, for screen readers and copying.
class DelegueGrille : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& valeur, const QLocale& langue) const override;
};

// A table in the grid's look: white cells over the background colour, a light grey
// selection, the grid's header sections and cell painting.
void HabilleCommeLaGrille(QTableView* tbl);
// Header sections of one fixed size, which the user neither moves nor resizes.
void FixeEntete(QHeaderView* entete, int nTaille);
// A tool window's table of fixed rows and columns: read only, one cell or row chosen at a
// time (comportement), no scroll bar, Tab leaving it; its row names nLargeurNoms wide, its
// columns nLargeurColonnes, its rows and column header nHauteurLigne high; in the grid's
// look: white cells over the background colour, a light grey selection, the grid's
// header sections and cell painting.
void PrepareTableFixe(QTableView* tbl, QAbstractItemView::SelectionBehavior comportement, int nLargeurNoms,
                      int nLargeurColonnes, int nHauteurLigne);
