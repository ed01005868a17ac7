#pragma once

#include "bench/Tableau.h"

#include <QString>

#include <vector>

// The open rows of the benchmark: the file at sChemin (nTaille bytes) opened as a user
// opens it, through the real file dialog and the main window, against the bare reads
// that are its floors, in interleaved rounds; with a warm page cache, and with a cold
// one too when bFroid (root); then the peak memory and the first opening of the page
// list. sDossier holds the file; the dialogs' settings are kept there too.
void MesureOuverture(const QString& sDossier, const QString& sChemin, qint64 nTaille, bool bFroid,
                     std::vector<Ligne>& tLignes);
