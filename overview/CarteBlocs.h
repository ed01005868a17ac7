#pragma once

#include "document/Plage.h"
#include "overview/Blocs.h"
#include "platform/ControleTravail.h"

#include <cstdint>
#include <span>
#include <vector>

// The blocks of a whole document, one per pixel of the picture: computed once on all
// cores, then kept up to date block by block as edits change bytes. The document's
// size is that of the geometry; another size needs another map.
class CarteBlocs
{
public:
    explicit CarteBlocs(const GeometrieBlocs& geometrie);

    // Describes every block of octets (of the geometry's size), pieces of about a
    // mebibyte on all cores; progress in bytes, a stop seen at every piece. False when
    // stopped: the blocks not reached keep what they held.
    bool Calcule(std::span<const std::uint8_t> octets, const ControleTravail& controle = {});
    // Describes again the blocks that the changed ranges (the document's, as an edit tells
    // them) touch, and those alone.
    bool MetAJour(std::span<const std::uint8_t> octets, const std::vector<Plage>& tPlages,
                  const ControleTravail& controle = {});

    const GeometrieBlocs& Geometrie() const { return geometrie; }
    const std::vector<Bloc>& Blocs() const { return tBlocs; }

private:
    // Describes the blocks listed, in pieces on all cores.
    bool Decrit(std::span<const std::uint8_t> octets, const std::vector<std::int64_t>& tNumeros,
                const ControleTravail& controle);

    GeometrieBlocs geometrie;
    TableEntropie table;
    std::vector<Bloc> tBlocs;
};
