#include "checksum/CalculSommes.h"

#include "checksum/Somme.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// How often the window hears how far the run has come.
constexpr int nIntervalleAvance = 50;

} // namespace

// One run: its bytes, its checksums, and the threads that take them one by one (each its
// own when every thread could be started, fewer taking several otherwise).
struct CalculSommes::Course
{
    Course(std::span<const std::uint8_t> octets, std::int64_t nDebut, std::span<const Algorithme> algorithmes)
        : octets(octets), nDebut(nDebut), tAlgorithmes(algorithmes.begin(), algorithmes.end()),
          tResultats(algorithmes.size()), tFaits(algorithmes.size()), nRestants(algorithmes.size())
    {
    }

    // Runs the checksums not yet taken; true for the thread that ends the run's last one.
    bool Travaille()
    {
        for (std::size_t i = nProchain++; i < tAlgorithmes.size(); i = nProchain++) {
            tResultats[i] = CalculeSomme(tAlgorithmes[i], octets, bArret, tFaits[i]);
            if (nRestants.fetch_sub(1) == 1)
                return true;
        }
        return false;
    }

    std::span<const std::uint8_t> octets;
    std::int64_t nDebut;
    std::vector<Algorithme> tAlgorithmes;
    std::vector<std::optional<QString>> tResultats;
    std::vector<std::atomic<std::int64_t>> tFaits;
    std::atomic<std::size_t> nProchain{0};
    std::atomic<std::size_t> nRestants;
    std::atomic<bool> bArret{false};
    std::vector<std::thread> tFils;
};

CalculSommes::CalculSommes(QObject* parent) : QObject(parent)
{
    minuterie.setInterval(nIntervalleAvance);
    connect(&minuterie, &QTimer::timeout, this, &CalculSommes::SignaleAvance);
}

CalculSommes::~CalculSommes()
{
    Abandonne();
}

void CalculSommes::Lance(std::span<const std::uint8_t> octets, std::int64_t nDebut,
                         std::span<const Algorithme> algorithmes)
{
    Abandonne();
    course = std::make_unique<Course>(octets, nDebut, algorithmes);
    ++nCourse;
    minuterie.start();
    Demarre(*course);
}

void CalculSommes::Abandonne()
{
    if (!course)
        return;
    course->bArret = true;
    for (std::thread& fil : course->tFils)
        fil.join();
    course.reset();
    minuterie.stop();
}

// The run's end is told from the thread that ends it, through the event loop: a run
// dropped meanwhile is no longer the current one, and its word is not heard.
void CalculSommes::Demarre(Course& c)
{
    const quint64 n = nCourse;
    const auto finit = [this, n, &c] {
        if (c.Travaille())
            QMetaObject::invokeMethod(this, [this, n] { Recueille(n); }, Qt::QueuedConnection);
    };
    if (c.tAlgorithmes.empty()) {
        QMetaObject::invokeMethod(this, [this, n] { Recueille(n); }, Qt::QueuedConnection);
        return;
    }
    c.tFils.reserve(c.tAlgorithmes.size());
    try {
        for (std::size_t i = 0; i < c.tAlgorithmes.size(); ++i)
            c.tFils.emplace_back(finit);
    } catch (const std::system_error&) {
        // No thread more to be had: those started take the rest; without any, the work
        // is done here.
        if (c.tFils.empty())
            finit();
    }
}

void CalculSommes::SignaleAvance()
{
    if (!course)
        return;
    std::int64_t nFaits = static_cast<std::int64_t>(course->octets.size());
    for (const std::atomic<std::int64_t>& n : course->tFaits)
        nFaits = std::min(nFaits, n.load(std::memory_order_relaxed));
    Q_EMIT Avance(nFaits, static_cast<qint64>(course->octets.size()));
}

void CalculSommes::Recueille(quint64 n)
{
    if (!course || n != nCourse)
        return;
    for (std::thread& fil : course->tFils)
        fil.join();
    ResultatSommes resultat{course->nDebut, static_cast<std::int64_t>(course->octets.size()), {}};
    for (std::size_t i = 0; i < course->tAlgorithmes.size(); ++i)
        resultat.tSommes.emplace_back(course->tAlgorithmes[i], course->tResultats[i].value_or(QString()));
    course.reset();
    minuterie.stop();
    Q_EMIT Termine(resultat);
}
