#pragma once

#include <QByteArray>
#include <QStringList>

class FenetreSommes;

// The checksums that the engine gives for the bytes, in the order of tAlgorithmes.
QStringList SommesDe(const QByteArray& octets);
// The results that the window shows, empty for none, in the same order.
QStringList SommesMontrees(const FenetreSommes* f);
// What each of its rows shows, a result or a word for all.
QStringList CellulesMontrees(const FenetreSommes* f);
