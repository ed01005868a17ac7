#include "platform/TravailDeFond.h"

#include "platform/PointeurOccupe.h"
#include "platform/Progression.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// How often the waiting thread reports progress: often enough for « Annuler » to feel
// immediate and to stop the work well within 100 ms.
constexpr std::chrono::milliseconds nIntervalle(15);

} // namespace

bool ExecuteEnFond(QWidget* parent, const QString& sTexte, int nDelai, std::int64_t nTotal, const Travail& travail)
{
    const PointeurOccupe pointeur;
    Progression progression(parent, sTexte, nDelai);
    std::atomic<bool> bArret{false};
    std::atomic<std::int64_t> nFaits{0};
    std::mutex mutex;
    std::condition_variable condition;
    bool bFini = false;
    std::thread fil;
    try {
        fil = std::thread([&] {
            travail(bArret, nFaits);
            const std::lock_guard verrou(mutex);
            bFini = true;
            condition.notify_all();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the work runs here, without its dialog.
        travail(bArret, nFaits);
        return true;
    }
    std::unique_lock verrou(mutex);
    while (!condition.wait_for(verrou, nIntervalle, [&] { return bFini; })) {
        verrou.unlock();
        if (!progression.Avance(nFaits.load(std::memory_order_relaxed), nTotal))
            bArret = true;
        verrou.lock();
    }
    verrou.unlock();
    fil.join();
    progression.Termine();
    return !progression.Annulee();
}
