#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

class QWidget;

// Long work on a thread of its own while the calling (user-interface) thread waits,
// under the busy pointer. Past nDelai milliseconds the program's progress dialog shows
// over parent, window-modal, so that nothing but its « Annuler » takes input; before
// that no event is handled, as when opening. The work reads arret (set on « Annuler »)
// often and adds what it has done to faits, out of nTotal. False when cancelled: the
// work has then stopped before this returns.
using Travail = std::function<void(const std::atomic<bool>& arret, std::atomic<std::int64_t>& faits)>;
bool ExecuteEnFond(QWidget* parent, const QString& sTexte, int nDelai, std::int64_t nTotal, const Travail& travail);
