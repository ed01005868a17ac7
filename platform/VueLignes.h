#pragma once

#include <QAbstractItemView>
#include <QScrollBar>

#include <algorithm>

// The rows of a ListeDeroulante's drop-down (ListeSurgissante), which says what the user
// chose. The scroll bar counts rows, not pixels, and every row has the height of the
// first one, so nothing here ever walks the model.
class VueLignes : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit VueLignes(QWidget* parent);

    // Measures one row and shows nVisibles of them at a time.
    void Dimensionne(int nVisibles);
    int HauteurLigne() const { return nHauteur; }

    QRect visualRect(const QModelIndex& i) const override;
    void scrollTo(const QModelIndex& i, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& p) const override;

Q_SIGNALS:
    // The user chose the row, by Enter or a click; or left the drop-down by Escape.
    void Choisie(const QModelIndex& i);
    void Abandonnee();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return Premiere() * nHauteur; }
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int Lignes() const { return model() ? model()->rowCount() : 0; }
    // The first row in sight.
    int Premiere() const { return verticalScrollBar()->value(); }
    QModelIndex Ligne(int r) const { return model()->index(std::clamp(r, 0, Lignes() - 1), 0); }

    int nHauteur = 1;
    int nVisibles = 1;
};
