#pragma once

#include "overview/Blocs.h"

#include <QColor>
#include <QString>

// The kind of a block as the window names it, in the legend and for screen readers.
QString NomGenre(GenreBloc genre);

// A kind's own colour, from the program's palette: zeros white, 0xFF the text's dark grey,
// text the bytes' teal, high entropy the changed bytes' red, other the offsets' blue.
QColor CouleurDeGenre(GenreBloc genre);

// A block's colour on the picture: its kind's, the lighter the lower its entropy, so that
// the shade tells the entropy within a kind.
QColor CouleurDeBloc(const Bloc& bloc);

// A block's entropy as the window writes it: bits a byte, two decimals, a comma.
QString TexteEntropie(float fEntropie);
