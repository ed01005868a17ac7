#pragma once

#include <QFrame>

class QAbstractItemView;
class QComboBox;
class QModelIndex;
class VueLignes;

// The drop-down part of a ListeDeroulante. Its rows all have one height, so its geometry
// is plain arithmetic and it paints only the rows in sight: it opens as fast on millions
// of computed entries as on ten. It stands under its list box, as wide as the box, with
// the box's current entry in sight and selected.
class ListeSurgissante : public QFrame
{
public:
    explicit ListeSurgissante(QComboBox* liste);

    // Shows the drop-down under the box; nothing happens while the box has no entry.
    void Montre();
    // Makes the entry the box's current one and closes the drop-down.
    void Choisit(const QModelIndex& i);
    QAbstractItemView* Vue() const;

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    QRect Emplacement(int nHauteur) const;

    QComboBox* liste;
    VueLignes* vue;
};
