#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The clipboard's forms of a run of bytes, written and read without any widget.

// Uppercase hexadecimal pairs separated by blanks: "4F 6B 00". The hexadecimal forms
// are ASCII, one byte a character, as the clipboard takes plain text.
QByteArray EnPairesHexa(std::span<const std::uint8_t> tOctets);
// The bytes' Windows-1252 characters; a control code (below 32 but tab, line feed and
// carriage return, and 127) as « . », so that no NUL or escape reaches another program.
QString EnTexte(std::span<const std::uint8_t> tOctets);
// A C initialiser, 16 values a line: "{ 0x4F, 0x6B, 0x00 }".
QByteArray EnTableauC(std::span<const std::uint8_t> tOctets);

// The bytes written in hexadecimal in s: pairs of digits in either case, each value
// possibly led by "0x" or "\x" (then one or two digits), between blanks, line ends and
// commas; a C initialiser's braces around the whole are allowed, so that a copied
// array pastes back. Nothing for any other text, and for a text with no byte.
std::optional<std::vector<std::uint8_t>> LitHexa(const QString& s);
