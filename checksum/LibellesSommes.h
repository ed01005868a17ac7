#pragma once

#include <QString>

#include <cstdint>

// The range the checksums were computed for, as the window says it: « Sélection,
// octets 0000000A à 000003FF (1 014 octets) », « Document entier, … », with the offsets
// as the main window writes them.
QString DecritPlageSommes(bool bSelection, std::int64_t nDebut, std::int64_t nTaille);
