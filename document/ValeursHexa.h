#pragma once

#include <QChar>
#include <QString>

#include <cstdint>

// Value helpers shared by the main window, the page view and the new-value dialog.
// Offsets and page indexes are signed 32-bit integers throughout the program.

// Hexadecimal text to integer. Uppercase digits only: any other character adds
// nothing but keeps its place. Gives -1 when the value leaves the signed 32-bit range.
std::int32_t HexaEnLong(const QString& sHex);

// Uppercase hexadecimal of a value from 0 to 2^31 - 1, filled with "0" in front to
// the given width (8 for offsets, 2 for bytes).
QString HexaFixe(std::int32_t valeur, int largeur);

// The character shown for a byte: "." for the control codes and for 127 to 144
// and 147 to 160, else the byte's own character in the 8-bit code page.
QString DonneCar(std::uint8_t bAsc);

// The same character as one QChar, and the two-digit text of a byte, for the page view
// which writes thousands of them and should not build a text for each.
QChar CarAffiche(std::uint8_t bAsc);
const QString& HexaOctet(std::uint8_t b);

// The value of a hexadecimal digit in either case (what is typed or pasted), -1 for any
// other character.
int ValeurHexa(QChar c);

// True when every character is "0" to "9" or "A" to "F" (an empty text passes).
bool EstHexa(const QString& s);

// Page entry of the page selector: first offset on 8 digits, 20 blanks, page index.
QString LibellePage(std::int32_t premierOffset, std::int32_t numeroPage);

// Page index written in a page entry from its 29th character on; -1 for a text that
// holds no page index (no entry selected).
std::int32_t NumeroPage(const QString& sLibelle);

// The 8-bit code page of the program: Windows-1252, its five unassigned positions
// mapped to the control characters of the same code.
QChar CarDuCode(std::uint8_t code);
// The code of a character in that code page, or -1 when the code page has none.
int CodeDuCar(QChar c);
