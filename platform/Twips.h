#pragma once

#include <QRect>

#include <cmath>

// Window layout is given in twips: 1/1440 inch, 15 to the pixel at 96 dots per inch.
inline int PixelsDeTwips(int twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

inline QRect RectDeTwips(int x, int y, int largeur, int hauteur)
{
    return QRect(PixelsDeTwips(x), PixelsDeTwips(y), PixelsDeTwips(largeur), PixelsDeTwips(hauteur));
}
