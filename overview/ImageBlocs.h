#pragma once

#include "overview/CarteBlocs.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>

// How a document of nTaille bytes is drawn in a square of nPixels: blocks of at least
// 256 bytes, each a square of nCote pixels, as large as 16 while the document is small
// enough that its blocks stay of the least size.
struct ImageCarte
{
    GeometrieBlocs geometrie;
    int nCote = 1;
};
ImageCarte ChoisitImage(std::int64_t nTaille, int nPixels);

// The side of the window's picture, in pixels.
inline constexpr int nPixelsImage = 256;

// The picture of the whole document: one square per block in its colour, the block of
// the page in sight framed. A click or the keys (arrows, Home, End, Page Up and Down)
// choose a block: BlocChoisi tells it, and the frame moves once the page follows.
class ImageBlocs : public QWidget
{
    Q_OBJECT

public:
    explicit ImageBlocs(QWidget* parent);

    // Draws the map, of squares of nCote pixels; null: nothing to draw.
    void Montre(std::shared_ptr<const CarteBlocs> carte, int nCote);
    // Frames the block nBloc; -1 for none.
    void Marque(std::int64_t nBloc);
    std::int64_t BlocMarque() const { return nMarque; }
    // The block drawn at the point, -1 outside them.
    std::int64_t BlocA(QPoint point) const;
    // Where the block is drawn.
    QRect RectDuBloc(std::int64_t nBloc) const;
    const QImage& Image() const { return image; }

Q_SIGNALS:
    void BlocChoisi(std::int64_t nBloc);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The block a key leads to from the framed one; -1 for a key that moves nothing.
    std::int64_t BlocApresTouche(int nTouche) const;
    void Choisit(std::int64_t nBloc);

    std::shared_ptr<const CarteBlocs> carte;
    QImage image;
    int nCote = 1;
    std::int64_t nMarque = -1;
};
