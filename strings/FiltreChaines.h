#pragma once

#include "platform/ControleTravail.h"
#include "strings/Chaine.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The positions in tChaines of the runs whose text holds sFiltre, ignoring case (as
// QString::contains does with Qt::CaseInsensitive), in order. Pieces of the list are
// tested on all cores; progress is counted in runs, and a stop is seen at every piece
// and every mebibyte of a long run. Nothing when stopped.
std::optional<std::vector<std::uint32_t>> FiltreChaines(std::span<const std::uint8_t> octets,
                                                        const std::vector<Chaine>& tChaines, const QString& sFiltre,
                                                        const ControleTravail& controle = {});
