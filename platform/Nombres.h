#pragma once

#include <QString>

#include <cstdint>

// A count written the French way: its digits in groups of three, a narrow no-break space
// (U+202F) between groups, so that a line break never splits it: « 4 197 726 ».
QString GroupeChiffres(std::int64_t n);
