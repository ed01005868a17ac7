#pragma once

#include "bench/Tableau.h"

#include <QString>

#include <cstdint>
#include <vector>

// The pattern and its replacement of these rows, and the 1 GiB they run over: random
// bytes without FF, the pattern's bytes every 256 bytes.
inline const QString sMotifRemplace = QStringLiteral("FF 4D ?? 5A");
inline const QString sRemplacementMesure = QStringLiteral("?? ?? 00 ??");
std::vector<std::uint8_t> TamponDeRemplacement();

// The replace-all row of the benchmark: every match of a pattern found in 1 GiB of random
// bytes that hold one in 256, and replaced, against « Compter » counting the same matches
// in the same buffer, measured in the same run.
void MesureRemplacement(std::vector<Ligne>& tLignes);
// The same through the real window, on that buffer written to a file of sDossier and
// opened: « Tout remplacer » found, written as one undo step and shown, against
// « Compter » in the same window; the undo and the redo of that step; the memory the
// step and its marks take.
void MesureRemplacementFenetre(const QString& sDossier, std::vector<Ligne>& tLignes);
