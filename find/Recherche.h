#pragma once

#include "find/Chercheur.h"

#include <QString>

#include <cstdint>
#include <optional>

enum class Sens { Suivant, Precedent };

// A search from the current cell: its outcome and whether it went round the document's end.
struct Occurrence
{
    Chercheur::Fin fin = Chercheur::Fin::Absent;
    std::int64_t nOffset = -1;
    bool bReprise = false;
};

// Forward from the byte after nCourant to the end, then from the start up to nCourant
// itself; backward from the byte before it to the start, then from the end down to it.
// Without a current cell, the whole document from its start (forward) or its end.
Occurrence CherchePuisReprend(const Chercheur& chercheur, std::int64_t nTaille, std::optional<std::int64_t> nCourant,
                              Sens sens, const ControleBalayage& controle);

// The status line's texts.
QString MessageOccurrence(const Occurrence& occurrence, Sens sens);
QString MessageCompte(std::int64_t n);
