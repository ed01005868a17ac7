#include "tests/support/Garde.h"

Garde::Garde(std::chrono::seconds delai, std::function<void()> action)
    : action(std::move(action)), fil([this, delai] { Veille(delai); })
{
}

Garde::~Garde()
{
    {
        const std::lock_guard verrou(mutex);
        bFini = true;
    }
    fin.notify_one();
    fil.join();
}

void Garde::Veille(std::chrono::seconds delai)
{
    std::unique_lock verrou(mutex);
    if (!fin.wait_for(verrou, delai, [this] { return bFini; }))
        action();
}
