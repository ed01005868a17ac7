#pragma once

#include "platform/TravailDeFond.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

// Long work that a non-modal window starts and does not wait for: it runs on a thread of
// its own while the window keeps answering. While it runs, Avance is emitted every
// 50 ms with its progress; once it has returned, fin runs on this object's thread,
// unless the work was cancelled (or replaced) before. The work reads arret at every
// block, so that Annule returns within a few milliseconds.
class TacheDeFond : public QObject
{
    Q_OBJECT

public:
    explicit TacheDeFond(QObject* parent = nullptr);
    ~TacheDeFond() override;

    // Cancels the work running, if any, then starts travail over nTotal units.
    void Lance(std::int64_t nTotal, Travail travail, std::function<void()> fin);
    // Stops the work running and waits for its thread: its fin will not run. The bytes
    // it was reading may change once this returns.
    void Annule();
    bool EnCours() const { return fil.joinable(); }

signals:
    void Avance(qint64 nFaits, qint64 nTotal);

private:
    void Termine(std::uint64_t nTache, const std::function<void()>& fin);

    std::thread fil;
    std::atomic<bool> bArret{false};
    std::atomic<std::int64_t> nFaits{0};
    std::int64_t nTotal = 0;
    // Which start a finished thread's fin belongs to: one cancelled since is not run.
    std::uint64_t nTache = 0;
    QTimer minuteur;
};
