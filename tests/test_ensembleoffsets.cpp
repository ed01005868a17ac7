#include "document/EnsembleOffsets.h"

#include <QRandomGenerator>
#include <QTest>

#include <limits>
#include <set>
#include <vector>

// The document's set of marked offsets against std::set, over seeded random changes
// that crowd page and word edges and the last offsets of a 2 GiB document.
class TestEnsembleOffsets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commeUnSet_data();
    void commeUnSet();
    void pagesVidees_rendues();
};

void TestEnsembleOffsets::commeUnSet_data()
{
    QTest::addColumn<quint32>("graine");
    for (quint32 g = 1; g <= 8; ++g)
        QTest::newRow(qPrintable(QStringLiteral("graine %1").arg(g))) << g;
}

void TestEnsembleOffsets::commeUnSet()
{
    QFETCH(quint32, graine);
    QRandomGenerator hasard(graine);
    constexpr std::int32_t nMax = std::numeric_limits<std::int32_t>::max();
    // Offsets near a few edges, so that inserts and erases meet.
    const std::vector<std::int64_t> tCentres{0, 63, 64, 65535, 65536, 1 << 20, std::int64_t(nMax) - 70, nMax};
    EnsembleOffsets ensemble;
    std::set<std::int32_t> reference;
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t c = tCentres[hasard.bounded(int(tCentres.size()))];
        const auto o = std::int32_t(std::clamp<std::int64_t>(c + hasard.bounded(-80, 80), 0, nMax));
        switch (hasard.bounded(4)) {
        case 0:
        case 1:
            QCOMPARE(ensemble.insert(o), reference.insert(o).second);
            break;
        case 2:
            QCOMPARE(ensemble.erase(o), reference.erase(o));
            break;
        default:
            QCOMPARE(ensemble.contains(o), reference.count(o) == 1);
        }
        QCOMPARE(ensemble.size(), reference.size());
        QCOMPARE(ensemble.empty(), reference.empty());
        if (i % 1000 == 0) {
            QCOMPARE(std::vector<std::int32_t>(ensemble.begin(), ensemble.end()),
                     std::vector<std::int32_t>(reference.begin(), reference.end()));
        }
    }
    QCOMPARE(std::vector<std::int32_t>(ensemble.begin(), ensemble.end()),
             std::vector<std::int32_t>(reference.begin(), reference.end()));
    EnsembleOffsets copie;
    for (const std::int32_t o : reference)
        copie.insert(o);
    QVERIFY(copie == ensemble);
    // Offsets 200 to 1000 are never drawn.
    copie.insert(500);
    QVERIFY(!(copie == ensemble));
    ensemble.clear();
    QVERIFY(ensemble.empty());
    QVERIFY(ensemble.begin() == ensemble.end());
}

// A page emptied is given back, and the set walks over the gap it leaves.
void TestEnsembleOffsets::pagesVidees_rendues()
{
    EnsembleOffsets ensemble{5, 70000, 200000};
    QCOMPARE(ensemble.erase(70000), std::size_t(1));
    QCOMPARE(ensemble.erase(70000), std::size_t(0));
    QCOMPARE(std::vector<std::int32_t>(ensemble.begin(), ensemble.end()), (std::vector<std::int32_t>{5, 200000}));
    QVERIFY(!ensemble.contains(70000));
    QVERIFY(ensemble.insert(70001));
    QCOMPARE(std::vector<std::int32_t>(ensemble.begin(), ensemble.end()), (std::vector<std::int32_t>{5, 70001, 200000}));
    QVERIFY((ensemble == EnsembleOffsets{5, 70001, 200000}));
}

QTEST_MAIN(TestEnsembleOffsets)
#include "test_ensembleoffsets.moc"
