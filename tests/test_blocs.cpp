/*
 * Checks a block map, in which each block of a document gets a kind and an entropy, against a slow
 * classifier that counts one byte at a time. Random documents mix stretches that lean towards
 * different kinds, and the map is computed whole, then compared block by block. A second path
 * edits bytes, passes the edited ranges to the update, and compares the result with a fresh map of
 * the same geometry. The geometry has its own table of expected sizes.
 */
#include "overview/CarteBlocs.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

// The picture's blocks against a naive reference over seeded random documents: their
// size for the window, their kinds, their entropy, and the update after edits equal to
// the whole computed again.

namespace {

using Octets = std::vector<std::uint8_t>;

// Counts, -sum p log2 p, and the kinds' rules tested one by one.
Bloc Naif(const std::uint8_t* p, std::int64_t n)
{
    std::vector<std::int64_t> h(256);
    for (std::int64_t i = 0; i < n; ++i)
        ++h[p[i]];
    double dEntropie = 0;
    std::int64_t nTexte = 0;
    for (int b = 0; b < 256; ++b) {
        if (h[b] > 0)
            dEntropie -= double(h[b]) / double(n) * std::log2(double(h[b]) / double(n));
        if (b == 9 || b == 10 || b == 13 || (b >= 32 && b <= 126))
            nTexte += h[b];
    }
    if (h[0] == n)
        return {GenreBloc::Zeros, 0};
    if (h[0xFF] == n)
        return {GenreBloc::FF, 0};
    // Nine tenths in whole numbers, with no rounding: in 256 bytes, 231 text bytes pass (2310 >=
    // 2304) and 230 do not.
    if (nTexte * 10 >= n * 9)
        return {GenreBloc::Texte, float(dEntropie)};
    // Even uniform random bytes measure below 8 bits in a short block, by about 255 / (2 n ln 2),
    // so the threshold drops by as much: about 6.78 for 256 bytes, 7.49 for 16384. Below 256 bytes
    // the correction stops growing.
    if (dEntropie >= 7.5 - 255.0 / (2.0 * double(std::max<std::int64_t>(n, 256)) * std::log(2.0)))
        return {GenreBloc::Entropie, float(dEntropie)};
    return {GenreBloc::Autre, float(dEntropie)};
}

// Stretches of zeros, 0xFF, text, random bytes and bytes of a few values.
Octets Hasard(QRandomGenerator& g, std::size_t nTaille)
{
    Octets o;
    while (o.size() < nTaille) {
        const int nLongueur = int(g.bounded(3000));
        const int nGenre = int(g.bounded(5));
        for (int i = 0; i < nLongueur; ++i) {
            const std::uint32_t x = g.generate();
            // The third stays within 32 to 126, so it counts as text; the last gives 0 to 6, at
            // most log2 7 = 2.81 bits and no text byte.
            const std::uint8_t tGenres[] = {0, 0xFF, std::uint8_t(32 + x % 95), std::uint8_t(x), std::uint8_t(x % 7)};
            o.push_back(tGenres[nGenre]);
        }
    }
    // Cuts what the last stretch added beyond the size asked for.
    o.resize(nTaille);
    return o;
}

QString Compare(const CarteBlocs& carte, const Octets& o)
{
    const GeometrieBlocs& g = carte.Geometrie();
    for (std::int64_t k = 0; k < g.nBlocs; ++k) {
        const Bloc attendu = Naif(o.data() + g.Debut(k), g.Longueur(k));
        const Bloc bloc = carte.Blocs()[std::size_t(k)];
        // The kind must match exactly; the entropy may differ by rounding.
        if (bloc.genre != attendu.genre || std::abs(bloc.fEntropie - attendu.fEntropie) > 1e-4)
            return QStringLiteral("bloc %1 : genre %2 au lieu de %3, entropie %4 au lieu de %5")
                .arg(k).arg(int(bloc.genre)).arg(int(attendu.genre)).arg(bloc.fEntropie).arg(attendu.fEntropie);
    }
    return {};
}

} // namespace

class TestBlocs : public QObject
{
    Q_OBJECT

private slots:
    void Geometrie_data();
    void Geometrie();
    void CommeLeNaif();
    void MiseAJour();
};

void TestBlocs::Geometrie_data()
{
    QTest::addColumn<qint64>("nTaille");
    QTest::addColumn<int>("nLargeur");
    QTest::addColumn<int>("nLignesMax");
    QTest::addColumn<qint64>("nOctetsParBloc");
    QTest::addColumn<int>("nLignes");
    QTest::newRow("vide") << qint64(0) << 256 << 300 << qint64(256) << 0;
    QTest::newRow("un octet") << qint64(1) << 256 << 300 << qint64(256) << 1;
    QTest::newRow("petit") << qint64(100000) << 256 << 300 << qint64(256) << 2;
    QTest::newRow("juste") << qint64(256 * 300 * 1024) << 256 << 300 << qint64(1024) << 300;
    // One byte too many for 300 rows of 1024-byte blocks doubles the block: 38401 blocks of 2048,
    // so 150 full rows and one more.
    QTest::newRow("un de plus") << qint64(256 * 300 * 1024 + 1) << 256 << 300 << qint64(2048) << 151;
    QTest::newRow("1 Gio") << (qint64(1) << 30) << 256 << 300 << qint64(16384) << 256;
    QTest::newRow("2 Gio - 1") << qint64(0x7FFFFFFF) << 400 << 300 << qint64(32768) << 164;
}

void TestBlocs::Geometrie()
{
    QFETCH(qint64, nTaille);
    QFETCH(int, nLargeur);
    QFETCH(int, nLignesMax);
    QFETCH(qint64, nOctetsParBloc);
    QFETCH(int, nLignes);
    const GeometrieBlocs g = ChoisitGeometrie(nTaille, nLargeur, nLignesMax);
    QCOMPARE(g.nOctetsParBloc, nOctetsParBloc);
    QCOMPARE(g.nLignes, nLignes);
    // Division rounded up: 1 byte gives one block, 0 bytes none.
    QCOMPARE(g.nBlocs, (nTaille + nOctetsParBloc - 1) / nOctetsParBloc);
    QVERIFY(g.nLignes <= nLignesMax);
}

void TestBlocs::CommeLeNaif()
{
    QRandomGenerator g(5);
    for (int nCas = 0; nCas < 60; ++nCas) {
        const Octets o = Hasard(g, g.bounded(1 << 19));
        CarteBlocs carte(ChoisitGeometrie(std::int64_t(o.size()), 1 + g.bounded(64), 1 + g.bounded(64)));
        QVERIFY(carte.Calcule(o));
        const QString s = Compare(carte, o);
        QVERIFY2(s.isEmpty(), qPrintable(QStringLiteral("cas %1, %2").arg(nCas).arg(s)));
    }
}

// Edits of a byte to many blocks, then only their ranges told: the map equals the one
// computed anew, and the blocks no edit touched were not read again.
void TestBlocs::MiseAJour()
{
    QRandomGenerator g(11);
    for (int nCas = 0; nCas < 40; ++nCas) {
        // At least one byte, since the edits below draw their start from the document's size.
        Octets o = Hasard(g, 1 + g.bounded(1 << 19));
        CarteBlocs carte(ChoisitGeometrie(std::int64_t(o.size()), 1 + g.bounded(64), 1 + g.bounded(64)));
        QVERIFY(carte.Calcule(o));
        std::vector<Plage> tPlages;
        for (int i = int(g.bounded(4)); i >= 0; --i) {
            const Plage p{std::int32_t(g.bounded(int(o.size()))), 1 + std::int32_t(g.bounded(5000))};
            // The writes stop at the document's end, but the range is told uncut, so the update
            // also meets ranges that run past it.
            for (std::int64_t j = p.debut; j < std::min<std::int64_t>(std::int64_t(o.size()), p.Fin()); ++j)
                o[std::size_t(j)] = std::uint8_t(g.bounded(nCas % 2 ? 256 : 2));
            tPlages.push_back(p);
        }
        std::atomic<std::int64_t> nFaits{0};
        QVERIFY(carte.MetAJour(o, tPlages, {nullptr, &nFaits}));
        CarteBlocs entiere(carte.Geometrie());
        QVERIFY(entiere.Calcule(o));
        // Exact equality here, with no tolerance on the entropy.
        QVERIFY2(carte.Blocs() == entiere.Blocs(), qPrintable(QStringLiteral("cas %1").arg(nCas)));
        // A range of at most 5000 bytes can reach into a partial block at each end, hence two
        // blocks more for each range.
        QVERIFY(nFaits <= std::int64_t(tPlages.size()) * (5000 + 2 * carte.Geometrie().nOctetsParBloc));
    }
}

QTEST_GUILESS_MAIN(TestBlocs)
#include "test_blocs.moc"
