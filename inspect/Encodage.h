#pragma once

#include "inspect/Decodage.h"

#include <QString>

#include <cstdint>
#include <vector>

// What a value typed in one of the inspector's number rows writes: the row's width in
// the column's byte order, or the reason it was refused, in French (then no byte).

struct EncodageValeur
{
    std::vector<std::uint8_t> tOctets;
    QString sRaison; // empty when the value was read

    bool Lu() const { return sRaison.isEmpty(); }
};

// The readings whose value can be typed: the integers and the floats.
bool EstModifiable(Interpretation lecture);

// sTexte as the row's number: an integer in decimal, or a float with a decimal comma or
// point (an exponent, « ∞ » and « NaN » as the row shows them); blanks, the spaces that
// group digits included, are left out. nReste is the count of bytes from the offset to
// the end of the document: fewer than the row's width are refused.
EncodageValeur EncodeValeur(Interpretation lecture, const QString& sTexte, Boutisme ordre, std::size_t nReste);
