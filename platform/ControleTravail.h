#pragma once

#include <atomic>
#include <cstdint>

// What long work hears from, and tells, the thread that waits for it (the arguments of a
// Travail, see TravailDeFond.h): the stop asked for, seen at every block of at most a
// millisecond or so, and the units done, added to as the blocks end.
struct ControleTravail
{
    const std::atomic<bool>* pArret = nullptr;
    std::atomic<std::int64_t>* pFaits = nullptr;

    bool Arrete() const { return pArret && pArret->load(std::memory_order_relaxed); }
    void Ajoute(std::int64_t n) const
    {
        if (pFaits)
            pFaits->fetch_add(n, std::memory_order_relaxed);
    }
};
