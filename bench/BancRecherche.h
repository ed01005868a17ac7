#pragma once

#include "document/TableauOctets.h"
#include "bench/Tableau.h"
#include "find/Ancres.h"
#include "find/Motif.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

// The buffer of 2 GiB - 1 that the search rows fill in turn.
struct Tampon
{
    TableauOctets t = TableauOctets::Alloue(std::numeric_limits<std::int32_t>::max());
    std::span<std::uint8_t> Octets() { return {t.Donnees(), std::size_t(t.Taille())}; }
};

// The rows measured on one filling of a span, against its floor F: memchr for a byte
// absent from that same span, measured in the same run.
class BancRecherche
{
public:
    BancRecherche(std::span<const std::uint8_t> octets, std::uint8_t bAbsent, std::vector<Ligne>& tLignes);

    // A search over the whole span, forward or backward, the scanner choosing its
    // anchors (or given them, and then keeping them through any flood).
    void Recherche(const QString& sQuoi, const Motif& motif, bool bArriere, std::optional<Ancres> ancres = {},
                   double dCible = 0.5);
    void Compte(const QString& sQuoi, const Motif& motif, std::int64_t nAttendu, double dCible = 0.5);
    // What others reach on the same search, for comparison (no target, one run: they
    // take seconds on a flood): glibc's memmem and the standard library's
    // Boyer-Moore-Horspool searcher.
    void Autres(const QString& sQuoi, const Motif& motif);

private:
    // dCible negative: a row for comparison, with no target.
    void Ajoute(const QString& sQuoi, double d, double dCible);

    std::span<const std::uint8_t> octets;
    std::vector<Ligne>& tLignes;
    double dF = 0;
};

Motif Hexa(const char* s);
