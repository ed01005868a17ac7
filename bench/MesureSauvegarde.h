#pragma once

#include "bench/Tableau.h"

#include <QString>

#include <vector>

// The save rows of the benchmark, on files of their own written in sDossier: a 1 GiB
// document saved by rename with its metadata, a 1 GiB opened file with one byte
// changed saved in place, and a 2 GiB document holding 4 KiB of data.
void MesureSauvegardes(const QString& sDossier, std::vector<Ligne>& tLignes);
