#include "platform/TacheDeFond.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

// Work a non-modal window starts: its end told on the window's thread, its progress on
// the way, a cancel that stops it at once and drops its end, a new start that replaces it.

namespace {

// Work that lasts until it is stopped, counting what it has done.
void JusquALArret(const std::atomic<bool>& arret, std::atomic<std::int64_t>& faits)
{
    while (!arret) {
        QThread::msleep(1);
        ++faits;
    }
}

} // namespace

class TestTacheDeFond : public QObject
{
    Q_OBJECT

private slots:
    void Fin();
    void Annule();
    void Remplacee();
    void DetruiteEnCours();
};

void TestTacheDeFond::Fin()
{
    TacheDeFond tache;
    QSignalSpy avance(&tache, &TacheDeFond::Avance);
    QThread* filTravail = nullptr;
    QThread* filFin = nullptr;
    tache.Lance(
        10,
        [&](const std::atomic<bool>&, std::atomic<std::int64_t>& faits) {
            filTravail = QThread::currentThread();
            for (int i = 0; i < 10; ++i) {
                QThread::msleep(20);
                ++faits;
            }
        },
        [&] { filFin = QThread::currentThread(); });
    QVERIFY(tache.EnCours());
    QTRY_VERIFY(filFin);
    QCOMPARE(filFin, QThread::currentThread());
    QVERIFY(filTravail != QThread::currentThread());
    QVERIFY(!tache.EnCours());
    QVERIFY(avance.size() >= 2);
    QCOMPARE(avance.last(), (QList<QVariant>{qint64(10), qint64(10)}));
}

void TestTacheDeFond::Annule()
{
    TacheDeFond tache;
    bool bFin = false;
    tache.Lance(1, JusquALArret, [&] { bFin = true; });
    QTest::qWait(30);
    QElapsedTimer chrono;
    chrono.start();
    tache.Annule();
    QVERIFY(chrono.elapsed() < 100);
    QVERIFY(!tache.EnCours());
    QTest::qWait(50);
    QVERIFY(!bFin);
}

void TestTacheDeFond::Remplacee()
{
    TacheDeFond tache;
    int nFins = 0;
    tache.Lance(1, JusquALArret, [&] { nFins += 1; });
    tache.Lance(1, [](const std::atomic<bool>&, std::atomic<std::int64_t>&) {}, [&] { nFins += 10; });
    QTRY_VERIFY(!tache.EnCours());
    QTest::qWait(50);
    QCOMPARE(nFins, 10);
}

void TestTacheDeFond::DetruiteEnCours()
{
    bool bFin = false;
    {
        auto tache = std::make_unique<TacheDeFond>();
        tache->Lance(1, [](const std::atomic<bool>&, std::atomic<std::int64_t>&) {}, [&] { bFin = true; });
        QThread::msleep(20);
    }
    QTest::qWait(50);
    QVERIFY(!bFin);
}

QTEST_GUILESS_MAIN(TestTacheDeFond)
#include "test_tachedefond.moc"
