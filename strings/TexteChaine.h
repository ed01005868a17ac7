#pragma once

#include "platform/ControleTravail.h"
#include "strings/Chaine.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// A run's text, read from the document's bytes: its first nMax characters at most (all
// with -1), so that showing a run of a gigabyte costs no more than showing a word.
QString TexteChaine(std::span<const std::uint8_t> octets, const Chaine& chaine, qsizetype nMax = -1);

// A filter's text as the runs are compared with it: each character case-folded, as
// QString's case-blind comparisons do, in lowercase bytes. Nothing when a character
// folds outside the runs' characters: no run can then hold it.
std::optional<QByteArray> AiguilleFiltre(const QString& sFiltre);

// Whether the run's text holds aiguille (from AiguilleFiltre), ignoring case. The stop
// is seen every mebibyte of a long run: false once stopped.
bool ContientSansCasse(std::span<const std::uint8_t> octets, const Chaine& chaine, const QByteArray& aiguille,
                       const ControleTravail& controle = {});
