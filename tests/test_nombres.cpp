/*
 * Checks that GroupeChiffres separates groups of three digits with U+202F, the narrow no-break
 * space. Fixed rows cover the edges, then 10,000 pseudo-random values are compared with a simple
 * reference built in the test.
 */
#include "platform/Nombres.h"

#include <QRandomGenerator>
#include <QTest>

#include <limits>

// Counts written the French way, on plain numbers.
class TestNombres : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupes_data();
    void groupes();
    void groupes_contreUneReferenceNaive();
};

void TestNombres::groupes_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("999") << qint64(999) << "999";
    QTest::newRow("1000") << qint64(1000) << "1\u202F000";
    QTest::newRow("4197726") << qint64(4197726) << "4\u202F197\u202F726";
    QTest::newRow("100000") << qint64(100000) << "100\u202F000";
    QTest::newRow("négatif") << qint64(-1234) << "-1\u202F234";
    // The sign is no digit: no space may follow it.
    QTest::newRow("négatif de trois chiffres") << qint64(-123) << "-123";
    QTest::newRow("le plus grand") << std::numeric_limits<qint64>::max() << "9\u202F223\u202F372\u202F036\u202F854\u202F775\u202F807";
    // The smallest value has no positive counterpart in a qint64, so negating it first would
    // overflow.
    QTest::newRow("le plus petit") << std::numeric_limits<qint64>::min()
                                   << "-9\u202F223\u202F372\u202F036\u202F854\u202F775\u202F808";
}

void TestNombres::groupes()
{
    QFETCH(qint64, n);
    QFETCH(QString, attendu);
    QCOMPARE(GroupeChiffres(n), attendu);
}

void TestNombres::groupes_contreUneReferenceNaive()
{
    // The reference inserts the spaces from the right, three digits at a time.
    QRandomGenerator aleatoire(30);
    for (int k = 0; k < 10000; ++k) {
        // Shifting by 1 to 63 bits keeps the value within a positive qint64 and varies its length,
        // down to 0 or 1.
        const auto v = qint64(aleatoire.generate64() >> (1 + aleatoire.bounded(63)));
        const qint64 n = k % 2 ? v : -v;
        QString s = QString::number(n);
        // The limit is 1 for a negative number, to step over the sign: "-123" starts at i = 1 and
        // gets no space.
        for (qsizetype i = s.size() - 3; i > (n < 0 ? 1 : 0); i -= 3)
            s.insert(i, QChar(0x202F));
        QCOMPARE(GroupeChiffres(n), s);
    }
}

QTEST_APPLESS_MAIN(TestNombres)
#include "test_nombres.moc"
