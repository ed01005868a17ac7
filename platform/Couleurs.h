#pragma once

#include <QColor>

#include <cstdint>

// Colours are written as 24-bit &HBBGGRR values: blue in the high byte, red in the low one.
inline QColor CouleurBGR(std::uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline std::uint32_t BGRDeCouleur(const QColor& c)
{
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8)
        | (static_cast<std::uint32_t>(c.blue()) << 16);
}

namespace couleurs {
inline constexpr std::uint32_t Fond = 0xE0E0E0;
inline constexpr std::uint32_t Texte = 0x404040;
inline constexpr std::uint32_t Blanc = 0xFFFFFF;
inline constexpr std::uint32_t Selection = 0xC0C0C0;
inline constexpr std::uint32_t Offset = 0x800000;
inline constexpr std::uint32_t Octet = 0x808000;
inline constexpr std::uint32_t OctetModifie = 0x000080;
} // namespace couleurs
