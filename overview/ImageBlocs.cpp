/*
 * Paints a block map as a grid of coloured squares and turns clicks and keys into block numbers.
 * Montre renders the map once into an image with one pixel per block, which paintEvent enlarges by
 * nCote inside a one-pixel border. BlocA and RectDuBloc convert between widget points and blocks
 * with that same border and scale, so the three must change together. A choice is only announced
 * by BlocChoisi; the marked block moves when Marque is called.
 */
#include "overview/ImageBlocs.h"

#include "overview/CouleursBlocs.h"
#include "platform/Couleurs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int nCoteMax = 16;
// Page Up and Page Down move by this many rows of blocks.
constexpr int nLignesParPage = 16;

} // namespace

// Takes the largest square side at which blocks still have the minimum size. For 1000000 bytes in
// 512 pixels, side 16 gives 32 x 32 blocks, too few at 256 bytes; side 8 gives 64 x 64, which hold
// 1048576.
ImageCarte ChoisitImage(std::int64_t nTaille, int nPixels)
{
    for (int nCote = nCoteMax; nCote > 1; nCote /= 2) {
        const GeometrieBlocs g = ChoisitGeometrie(nTaille, nPixels / nCote, nPixels / nCote);
        if (g.nOctetsParBloc == nOctetsMinParBloc)
            return {g, nCote};
    }
    // One pixel per block, where the block size may grow as far as the document needs.
    return {ChoisitGeometrie(nTaille, nPixels, nPixels), 1};
}

ImageBlocs::ImageBlocs(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

// The image is a snapshot: if blocks of the map change later, Montre must be called again to show
// them.
void ImageBlocs::Montre(std::shared_ptr<const CarteBlocs> nouvelle, int nNouveauCote)
{
    carte = std::move(nouvelle);
    nCote = nNouveauCote;
    image = QImage();
    if (carte) {
        const GeometrieBlocs& g = carte->Geometrie();
        // An empty document has no rows, and an image of height 0 would be null.
        image = QImage(g.nLargeur, std::max(1, g.nLignes), QImage::Format_RGB32);
        // Fills the places after the last block, which the loop does not reach.
        image.fill(CouleurBGR(couleurs::Fond));
        for (std::int64_t k = 0; k < g.nBlocs; ++k)
            image.setPixelColor(int(k % g.nLargeur), int(k / g.nLargeur), CouleurDeBloc(carte->Blocs()[std::size_t(k)]));
    }
    update();
}

void ImageBlocs::Marque(std::int64_t nBloc)
{
    nMarque = nBloc;
    update();
}

std::int64_t ImageBlocs::BlocA(QPoint point) const
{
    // The border belongs to no block. Division truncates towards zero, so without this test x = 0
    // would fall in column 0.
    if (!carte || point.x() < 1 || point.y() < 1)
        return -1;
    const GeometrieBlocs& g = carte->Geometrie();
    const int x = (point.x() - 1) / nCote, y = (point.y() - 1) / nCote;
    const std::int64_t k = std::int64_t(y) * g.nLargeur + x;
    // With 100 blocks across and side 4, point (9, 5) is column 2, row 1, block 102. Without the
    // test on x, a point right of the picture would count as a block of the next row.
    return x < g.nLargeur && k < g.nBlocs ? k : -1;
}

QRect ImageBlocs::RectDuBloc(std::int64_t nBloc) const
{
    if (!carte || nBloc < 0)
        return {};
    const int nLargeur = carte->Geometrie().nLargeur;
    return QRect(1 + int(nBloc % nLargeur) * nCote, 1 + int(nBloc / nLargeur) * nCote, nCote, nCote);
}

void ImageBlocs::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), CouleurBGR(couleurs::Fond));
    p.setPen(CouleurBGR(couleurs::Texte));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!image.isNull())
        p.drawImage(QRect(1, 1, image.width() * nCote, image.height() * nCote), image);
    if (nMarque < 0)
        return;
    // A dark frame with a white one inside, seen over every colour of the picture, at
    // least 8 pixels across however small the squares.
    const int n = std::max(2, (8 - nCote) / 2);
    // The right and bottom grow by n - 1 because a one-pixel pen draws one pixel past the
    // rectangle's size. With 16-pixel squares n is 2, and both frames lie outside the block.
    const QRect r = RectDuBloc(nMarque).adjusted(-n, -n, n - 1, n - 1);
    p.setPen(QPen(CouleurBGR(couleurs::Texte), 1));
    p.drawRect(r);
    p.setPen(QPen(CouleurBGR(couleurs::Blanc), 1));
    p.drawRect(r.adjusted(1, 1, -1, -1));
}

void ImageBlocs::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    setFocus(Qt::MouseFocusReason);
    Choisit(BlocA(e->position().toPoint()));
}

void ImageBlocs::keyPressEvent(QKeyEvent* e)
{
    // Keypad arrows carry KeypadModifier, so it is ignored; with any other modifier the key goes
    // to the base class, as unknown keys do.
    const std::int64_t k = e->modifiers() & ~Qt::KeypadModifier ? -1 : BlocApresTouche(e->key());
    if (k < 0)
        return QWidget::keyPressEvent(e);
    Choisit(k);
}

std::int64_t ImageBlocs::BlocApresTouche(int nTouche) const
{
    if (!carte || carte->Geometrie().nBlocs == 0)
        return -1;
    const std::int64_t nLargeur = carte->Geometrie().nLargeur, nDernier = carte->Geometrie().nBlocs - 1;
    // With no block marked, moves start from block 0, so Right then gives block 1.
    const std::int64_t k = std::max<std::int64_t>(0, nMarque);
    std::int64_t nPas = 0;
    switch (nTouche) {
    case Qt::Key_Left: nPas = -1; break;
    case Qt::Key_Right: nPas = 1; break;
    case Qt::Key_Up: nPas = -nLargeur; break;
    case Qt::Key_Down: nPas = nLargeur; break;
    case Qt::Key_PageUp: nPas = -nLargeur * nLignesParPage; break;
    case Qt::Key_PageDown: nPas = nLargeur * nLignesParPage; break;
    case Qt::Key_Home: return 0;
    case Qt::Key_End: return nDernier;
    default: return -1;
    }
    // Moves past either end stop at the first or last block rather than staying put: with 100
    // across and 250 blocks, Down from 180 gives 249.
    return std::clamp(k + nPas, std::int64_t(0), nDernier);
}

// A negative number means no block, as for a click on the border, and is dropped here for both
// mouse and keys.
void ImageBlocs::Choisit(std::int64_t nBloc)
{
    if (nBloc >= 0)
        Q_EMIT BlocChoisi(nBloc);
}
