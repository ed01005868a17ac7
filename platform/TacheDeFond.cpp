#include "platform/TacheDeFond.h"

#include <QMetaObject>

#include <utility>

TacheDeFond::TacheDeFond(QObject* parent) : QObject(parent)
{
    minuteur.setInterval(50);
    connect(&minuteur, &QTimer::timeout, this, [this] { emit Avance(nFaits.load(), nTotal); });
}

TacheDeFond::~TacheDeFond()
{
    Annule();
}

void TacheDeFond::Lance(std::int64_t n, Travail travail, std::function<void()> fin)
{
    Annule();
    bArret = false;
    nFaits = 0;
    nTotal = n;
    const std::uint64_t nCelle = nTache;
    // The end is told through this object's event queue: once it is gone, nothing runs.
    fil = std::thread([this, nCelle, travail = std::move(travail), fin = std::move(fin)] {
        travail(bArret, nFaits);
        QMetaObject::invokeMethod(this, [this, nCelle, fin] { Termine(nCelle, fin); }, Qt::QueuedConnection);
    });
    minuteur.start();
}

void TacheDeFond::Annule()
{
    ++nTache;
    minuteur.stop();
    if (fil.joinable()) {
        bArret = true;
        fil.join();
    }
}

void TacheDeFond::Termine(std::uint64_t nCelle, const std::function<void()>& fin)
{
    if (nCelle != nTache)
        return;
    fil.join();
    minuteur.stop();
    emit Avance(nTotal, nTotal);
    fin();
}
