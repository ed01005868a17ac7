#pragma once

#include <QStringList>

// The calculators that « Calculatrice » tries, in order, the first found on the search
// path and started being the one: the system's own on Windows; on Linux, those of the
// common desktops, then X's.
QStringList Calculatrices();
