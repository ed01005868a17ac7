#include "files/LectureTranches.h"

#include "files/SystemeLecture.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int nFilsMax = 8;
// How often the waiting thread reports progress: often enough for the dialog's bar and
// its « Annuler » to feel immediate.
constexpr std::chrono::milliseconds nIntervalleSuivi(15);

// What the workers share.
class Tranches
{
public:
    Tranches(const FichierSysteme& fichier, std::uint8_t* pDestination, qint64 nTaille)
        : fichier(fichier), pDestination(pDestination), nTaille(nTaille)
    {
    }

    // Reads [nDebut, nFin) block by block, until done, stopped or failed.
    void Travaille(qint64 nDebut, qint64 nFin);
    // Waits until every worker has stopped, calling suivi meanwhile.
    BilanLecture Attend(const SuiviLecture& suivi, int nFils);
    void Arrete() { bArret.store(true, std::memory_order_relaxed); }

private:
    bool LitBloc(qint64 nDebut, qint64 nFin);
    void Echoue(BilanLecture::Fin fin, int nErreur);

    const FichierSysteme& fichier;
    std::uint8_t* const pDestination;
    const qint64 nTaille;
    std::atomic<qint64> nLus{0};
    std::atomic<bool> bArret{false};

    std::mutex mutex;
    std::condition_variable fin;
    int nTermines = 0;
    BilanLecture bilan; // the first failure, under mutex
};

void Tranches::Travaille(qint64 nDebut, qint64 nFin)
{
    for (qint64 n = nDebut; n < nFin && !bArret.load(std::memory_order_relaxed); n += nTailleBlocLecture) {
        if (!LitBloc(n, std::min(n + nTailleBlocLecture, nFin)))
            break;
    }
    const std::lock_guard verrou(mutex);
    ++nTermines;
    fin.notify_all();
}

bool Tranches::LitBloc(qint64 nDebut, qint64 nFin)
{
    for (qint64 nPosition = nDebut; nPosition < nFin;) {
        const qint64 n = fichier.LitA(pDestination + nPosition, nFin - nPosition, nPosition);
        if (n <= 0) {
            Echoue(n == 0 ? BilanLecture::Fin::Raccourcie : BilanLecture::Fin::ErreurSysteme, int(-n));
            return false;
        }
        nPosition += n;
        nLus.fetch_add(n, std::memory_order_relaxed);
    }
    return true;
}

void Tranches::Echoue(BilanLecture::Fin finLecture, int nErreur)
{
    Arrete();
    const std::lock_guard verrou(mutex);
    if (bilan.fin == BilanLecture::Fin::Lue)
        bilan = BilanLecture{finLecture, nErreur};
}

BilanLecture Tranches::Attend(const SuiviLecture& suivi, int nFils)
{
    std::unique_lock verrou(mutex);
    while (!fin.wait_for(verrou, nIntervalleSuivi, [&] { return nTermines == nFils; })) {
        verrou.unlock();
        const bool bSuite = !suivi || suivi(nLus.load(std::memory_order_relaxed), nTaille);
        verrou.lock();
        if (!bSuite) {
            Arrete();
            if (bilan.fin == BilanLecture::Fin::Lue)
                bilan.fin = BilanLecture::Fin::Annulee;
        }
    }
    return bilan;
}

} // namespace

BilanLecture LitParTranches(const FichierSysteme& fichier, std::uint8_t* pDestination, qint64 nTaille, int nFils,
                            const SuiviLecture& suivi)
{
    Tranches tranches(fichier, pDestination, nTaille);
    const qint64 nBlocs = (nTaille + nTailleBlocLecture - 1) / nTailleBlocLecture;
    const qint64 nTranche = (nBlocs + nFils - 1) / nFils * nTailleBlocLecture;
    std::vector<std::thread> tFils;
    // Reserved first: once a thread runs, nothing but the start of the next one may throw.
    tFils.reserve(std::size_t(nFils));
    qint64 nDebut = 0;
    try {
        for (; nDebut < nTaille; nDebut += nTranche) {
            const qint64 nFin = std::min(nDebut + nTranche, nTaille);
            tFils.emplace_back([&tranches, nDebut, nFin] { tranches.Travaille(nDebut, nFin); });
        }
    } catch (const std::system_error&) {
        // No thread to be had for the rest: this one reads it before it waits.
        tranches.Travaille(nDebut, nTaille);
    }
    BilanLecture bilan = tranches.Attend(suivi, int(tFils.size()) + (nDebut < nTaille ? 1 : 0));
    for (std::thread& fil : tFils)
        fil.join();
    // The last report, with everything read, may still be a cancel.
    if (bilan.fin == BilanLecture::Fin::Lue && suivi && !suivi(nTaille, nTaille))
        bilan.fin = BilanLecture::Fin::Annulee;
    return bilan;
}

int FilsDeLecture()
{
    return std::clamp(QThread::idealThreadCount(), 1, nFilsMax);
}
