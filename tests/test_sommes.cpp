/*
 * Checks the checksum code at three levels. Empreinte is fed pieces by Ajoute and read by Hexa;
 * CalculeSomme cuts a buffer into slices and heeds a stop flag and a progress counter;
 * CalculSommes runs several checksums on threads and reports through the signals Avance and
 * Termine. The first two are called directly and compared with fixed vectors, Python, zlib or each
 * other. The last needs the event loop to turn, so its tests wait on signal spies, and their
 * buffers are declared before the runs that read them.
 */
#include "checksum/CalculSommes.h"
#include "checksum/Empreinte.h"
#include "checksum/Somme.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

// QTest columns and QFETCH carry the type through Qt's metatypes; the declaration must stand at
// global scope, ahead of the first use.
Q_DECLARE_METATYPE(Algorithme)

// The checksums: the published vectors, Python's hashlib and zlib over seeded random
// buffers, the same results whatever the slices, and runs side by side, replaced and
// dropped.

namespace {

using Octets = std::vector<std::uint8_t>;

// The length comes from strlen, so the closing zero is left out and "" gives an empty buffer.
Octets Texte(const char* s)
{
    return Octets(s, s + std::strlen(s));
}

// Draws one number a byte and keeps its low eight bits. The generator is taken by reference:
// successive calls go on along its sequence, and a fixed seed gives the same buffers at every run.
Octets Hasard(QRandomGenerator& g, std::size_t n)
{
    Octets t(n);
    for (std::uint8_t& b : t)
        b = static_cast<std::uint8_t>(g.generate());
    return t;
}

// Runs one checksum to its end on the calling thread, with a stop flag that stays false. An empty
// result becomes a text that no hexadecimal value equals, so the caller's comparison fails and
// shows it.
QString Somme(Algorithme algorithme, std::span<const std::uint8_t> octets, std::size_t nTranche = nTrancheSomme)
{
    const std::atomic<bool> arret{false};
    std::atomic<std::int64_t> faits{0};
    const std::optional<QString> s = CalculeSomme(algorithme, octets, arret, faits, nTranche);
    // Only a warning: QCOMPARE returns without a value when it fails, which a function returning a
    // QString cannot do.
    if (faits != static_cast<std::int64_t>(octets.size()))
        qWarning("faits : %lld sur %zu", static_cast<long long>(faits.load()), octets.size());
    return s.value_or(QStringLiteral("(arrêtée)"));
}

// Python prints, for each buffer of the file in turn, its eight checksums in the order
// of tAlgorithmes.
constexpr const char* sScriptReference = R"(
import hashlib, sys, zlib
donnees = open(sys.argv[1], 'rb').read()
debut = 0
for n in map(int, sys.argv[2:]):
    t = donnees[debut:debut + n]
    debut += n
    sommes = ['%08x' % zlib.crc32(t), '%08x' % zlib.adler32(t)]
    sommes += [hashlib.new(h, t).hexdigest() for h in ('md5', 'sha1', 'sha256', 'sha512', 'sha3_256', 'blake2b')]
    print(' '.join(sommes))
)";

// Lengths about the blocks of the hashes (64 and 128 bytes, SHA3-256's 136) and the
// slices, then random ones.
std::vector<std::size_t> LongueursDeReference(QRandomGenerator& g)
{
    // One below, on and one above each block size, where padding and carried-over bytes change;
    // the last length ends in a slice of 17 bytes.
    std::vector<std::size_t> t{0, 1, 63, 64, 65, 127, 128, 129, 135, 136, 137, nTrancheSomme - 1, nTrancheSomme,
                               nTrancheSomme + 1, 3 * nTrancheSomme + 17};
    for (int i = 0; i < 25; ++i)
        t.push_back(g.bounded(2 * 1024 * 1024));
    return t;
}

} // namespace

// Each test makes its own buffers and calculators, and those with random bytes their own seed, so
// any of them can be run alone and give the same data.
class TestSommes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vecteurs_data();
    void vecteurs();
    void referencePython();
    void crcCommeZlib();
    void tranches_data();
    void tranches();
    void arret();
    void plusieursAuMemeMoment();
    void avance();
    void relanceRemplace();
    void abandon();
    void sansAlgorithme();
};

void TestSommes::vecteurs_data()
{
    QTest::addColumn<Algorithme>("algorithme");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("sAttendue");
    // Of "", "abc" and a million "a", in the order of tAlgorithmes.
    static constexpr std::array<std::array<const char*, 3>, tAlgorithmes.size()> tVecteurs{{
        {"00000000", "352441c2", "dc25bfbc"},
        {"00000001", "024d0127", "15d870f9"},
        {"d41d8cd98f00b204e9800998ecf8427e", "900150983cd24fb0d6963f7d28e17f72", "7707d6ae4e027c70eea2a935c2296f21"},
        {"da39a3ee5e6b4b0d3255bfef95601890afd80709", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {"cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
         "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
         "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f",
         "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973eb"
         "de0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b"},
        {"a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a",
         "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532",
         "5c8875ae474a3634ba4fd55ec85bffd661f32aca75c6d699d0cdcb6c115891c1"},
        {"786a02f742015903c6c6fd852552d272912f4740e15847618a86e217f71f5419"
         "d25e1031afee585313896444934eb04b903a685b1448b755d56f701afe9be2ce",
         "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d1"
         "7d87c5392aab792dc252d5de4533cc9518d38aa8dbf1925ab92386edd4009923",
         "98fb3efb7206fd19ebf69b6f312cf7b64e3b94dbe1a17107913975a793f177e1"
         "d077609d7fba363cbba00d05f7aa4e4fa8715d6428104c0a75643b0ff3fd3eaf"},
    }};
    // The same order as the columns of tVecteurs: i picks both the input and its expected value,
    // as k picks both the algorithm and its row.
    const std::array<std::pair<const char*, QByteArray>, 3> tEntrees{
        {{"vide", QByteArray()}, {"abc", QByteArray("abc")}, {"million de a", QByteArray(1000000, 'a')}}};
    for (std::size_t k = 0; k < tAlgorithmes.size(); ++k) {
        for (std::size_t i = 0; i < tEntrees.size(); ++i) {
            const QByteArray sNom = (NomAlgorithme(tAlgorithmes[k]) + u' ').toLatin1() + tEntrees[i].first;
            QTest::newRow(sNom.constData()) << tAlgorithmes[k] << tEntrees[i].second
                                            << QString::fromLatin1(tVecteurs[k][i]);
        }
    }
    // The check values of the catalogues.
    QTest::newRow("CRC-32 123456789") << Algorithme::Crc32 << QByteArray("123456789") << QStringLiteral("cbf43926");
    // Small enough to check by hand: the nine bytes add up to 919, plus 1 is 920 or 0398, the low
    // half; the running totals 88, 193, 300 and so on to 920 add up to 4582 or 11E6, the high
    // half.
    QTest::newRow("Adler-32 Wikipedia") << Algorithme::Adler32 << QByteArray("Wikipedia") << QStringLiteral("11e60398");
}

void TestSommes::vecteurs()
{
    QFETCH(Algorithme, algorithme);
    QFETCH(QByteArray, octets);
    QFETCH(QString, sAttendue);
    // The span points into octets, which lives until the end of the test; an empty array gives a
    // span of size zero.
    const auto* p = reinterpret_cast<const std::uint8_t*>(octets.constData());
    QCOMPARE(Somme(algorithme, {p, static_cast<std::size_t>(octets.size())}), sAttendue);
}

// Python's hashlib (OpenSSL's code) and zlib module over buffers of every length that
// matters, the whole buffer at once.
void TestSommes::referencePython()
{
    const QString sPython = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Without Python the test is skipped: the fixed vectors and zlib still cover the checksums
    // elsewhere.
    if (sPython.isEmpty())
        QSKIP("pas de python3");
    QRandomGenerator g(31);
    const std::vector<std::size_t> tLongueurs = LongueursDeReference(g);
    std::vector<Octets> tTampons;
    QTemporaryDir dossier;
    QFile fichier(dossier.filePath(QStringLiteral("tampons.bin")));
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    // After -c and the script, the file name is sys.argv[1] and the lengths start at sys.argv[2],
    // where the script looks for them.
    QStringList tArguments{QStringLiteral("-c"), QString::fromLatin1(sScriptReference), fichier.fileName()};
    // The buffers lie end to end in one file, and the lengths, in the same order, let Python cut
    // them again: 0, 1 and 63 give the ranges 0 to 0, 0 to 1 and 1 to 64.
    for (const std::size_t n : tLongueurs) {
        tTampons.push_back(Hasard(g, n));
        QCOMPARE(fichier.write(reinterpret_cast<const char*>(tTampons.back().data()), qint64(n)), qint64(n));
        tArguments << QString::number(n);
    }
    // Closing writes out what is still buffered; Python would otherwise read a file cut short.
    fichier.close();
    QProcess python;
    python.start(sPython, tArguments);
    // Also false when Python could not start, or after two minutes.
    QVERIFY(python.waitForFinished(120000));
    QCOMPARE(python.exitCode(), 0);
    const QStringList tLignes = QString::fromLatin1(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // An empty buffer prints its checksums too, so line i belongs to buffer i; only the empty part
    // after the last line break is dropped.
    QCOMPARE(tLignes.size(), qsizetype(tTampons.size()));
    for (std::size_t i = 0; i < tTampons.size(); ++i) {
        const QStringList tAttendues = tLignes[qsizetype(i)].split(u' ');
        QCOMPARE(tAttendues.size(), qsizetype(tAlgorithmes.size()));
        for (std::size_t k = 0; k < tAlgorithmes.size(); ++k) {
            const QString s = Somme(tAlgorithmes[k], tTampons[i]);
            // Names the algorithm and the length, which tell more than two unequal digests.
            QVERIFY2(s == tAttendues[qsizetype(k)],
                     qPrintable(QStringLiteral("%1 de %2 octets").arg(NomAlgorithme(tAlgorithmes[k])).arg(tLongueurs[i])));
        }
    }
}

// libgcrypt's CRC-32 against zlib's own, in this process, Windows included; pieces of
// odd sizes and places, as the carry-less code folds them by 16 and 64 bytes.
void TestSommes::crcCommeZlib()
{
    QRandomGenerator g(32);
    for (int i = 0; i < 200; ++i) {
        // A hundred short buffers, where heads and tails weigh most, then a hundred of up to
        // 300000 bytes, where the long folding does.
        const Octets t = Hasard(g, g.bounded(i < 100 ? 300 : 300000));
        Empreinte crc(Algorithme::Crc32);
        // Called with a null pointer, zlib gives the value a CRC starts from.
        unsigned long nZlib = crc32(0, nullptr, 0);
        for (std::size_t nDebut = 0; nDebut < t.size();) {
            // Between 0 and 199 bytes, never more than remain. A piece of 0 feeds both sides
            // nothing and the loop draws again, so empty pieces are tested as well.
            const std::size_t n = std::min<std::size_t>(t.size() - nDebut, g.bounded(200));
            crc.Ajoute(std::span(t).subspan(nDebut, n));
            nZlib = crc32_z(nZlib, t.data() + nDebut, n);
            nDebut += n;
        }
        // Padded to eight digits, since a CRC may begin with zeros.
        QCOMPARE(crc.Hexa(), QStringLiteral("%1").arg(nZlib, 8, 16, QLatin1Char('0')));
    }
}

void TestSommes::tranches_data()
{
    QTest::addColumn<std::size_t>("nTranche");
    QTest::addColumn<std::size_t>("nTaille");
    QTest::newRow("1 octet") << std::size_t(1) << std::size_t(4099);
    // Sizes that leave a short last slice: 20011 is 2858 × 7 + 5, 100003 is 735 × 136 + 43 and
    // 1000003 is 244 × 4096 + 579.
    QTest::newRow("7 octets") << std::size_t(7) << std::size_t(20011);
    QTest::newRow("un bloc SHA3-256") << std::size_t(136) << std::size_t(100003);
    QTest::newRow("4 Kio") << std::size_t(4096) << std::size_t(1000003);
    QTest::newRow("celle du programme") << nTrancheSomme << std::size_t(1000003);
    QTest::newRow("rien") << std::size_t(1) << std::size_t(0);
    // The slice is longer than the buffer, so a single short one does all the work.
    QTest::newRow("plus grande que tout") << std::size_t(2000000) << std::size_t(1000003);
}

// Whatever the slices, the same results as the whole buffer fed at once.
void TestSommes::tranches()
{
    QFETCH(std::size_t, nTranche);
    QFETCH(std::size_t, nTaille);
    QRandomGenerator g(33);
    const Octets t = Hasard(g, nTaille);
    for (const Algorithme algorithme : tAlgorithmes) {
        // The reference goes to Empreinte in one piece, without CalculeSomme, so the slicing is on
        // one side of the comparison only.
        Empreinte entiere(algorithme);
        entiere.Ajoute(t);
        QCOMPARE(Somme(algorithme, t, nTranche), entiere.Hexa());
    }
}

// A stop asked before the first slice leaves it undone; one asked midway stops the work
// before the end, at the end of a slice.
void TestSommes::arret()
{
    const Octets t(64 * 1024 * 1024, 0x5A);
    std::atomic<bool> bArret{true};
    std::atomic<std::int64_t> nFaits{0};
    QVERIFY(!CalculeSomme(Algorithme::Sha3_256, t, bArret, nFaits));
    QCOMPARE(nFaits.load(), std::int64_t(0));
    // Lowered before the observer starts, or the second run would stop at once like the first.
    bArret = false;
    // Waits for the first slice to be counted, then asks for the stop. It relies on nFaits being
    // still 0 here, as just checked.
    std::thread observateur([&] {
        while (nFaits == 0)
            std::this_thread::yield();
        bArret = true;
    });
    // Small slices: 64 MiB make 16384 of them, which leaves the observer time to act before the
    // end.
    const std::optional<QString> s = CalculeSomme(Algorithme::Sha3_256, t, bArret, nFaits, 4096);
    // Joined before any check: a failing QVERIFY leaves the function, and destroying a thread not
    // yet joined ends the program.
    observateur.join();
    QVERIFY(!s);
    QVERIFY(nFaits < static_cast<std::int64_t>(t.size()));
    // A whole number of slices: the stop is heeded between slices, not within one.
    QCOMPARE(nFaits % 4096, std::int64_t(0));
}

// All eight side by side, each the result of the one alone; the range given back.
void TestSommes::plusieursAuMemeMoment()
{
    QRandomGenerator g(34);
    const Octets t = Hasard(g, 3 * 1024 * 1024 + 5);
    CalculSommes calcul;
    QSignalSpy termine(&calcul, &CalculSommes::Termine);
    // 12345 is not an index into t: the result only gives it back as nDebut, while the bytes are
    // read from the start of the span.
    calcul.Lance(t, 12345);
    QVERIFY(calcul.EnCours());
    // Turns the event loop until the signal comes, or gives up after a minute.
    QVERIFY(termine.wait(60000));
    QVERIFY(!calcul.EnCours());
    const auto resultat = termine.at(0).at(0).value<ResultatSommes>();
    QCOMPARE(resultat.nDebut, std::int64_t(12345));
    QCOMPARE(resultat.nTaille, static_cast<std::int64_t>(t.size()));
    QCOMPARE(resultat.tSommes.size(), tAlgorithmes.size());
    for (std::size_t k = 0; k < tAlgorithmes.size(); ++k) {
        // The order is that of the table, whichever checksum ends first.
        QCOMPARE(resultat.tSommes[k].first, tAlgorithmes[k]);
        QCOMPARE(resultat.tSommes[k].second, Somme(tAlgorithmes[k], t));
    }
    // Some of them, in the order asked.
    const std::array tDeux{Algorithme::Sha512, Algorithme::Adler32};
    calcul.Lance(std::span(t).first(10), 7, tDeux);
    QVERIFY(termine.wait(60000));
    // The spy keeps the first run's signal, so the second one is at index 1.
    const auto deux = termine.at(1).at(0).value<ResultatSommes>();
    QCOMPARE(deux.tSommes.size(), std::size_t(2));
    QCOMPARE(deux.tSommes[0].first, Algorithme::Sha512);
    QCOMPARE(deux.tSommes[1].second, Somme(Algorithme::Adler32, std::span(t).first(10)));
}

// While a long run goes on, the progress of its slowest checksum, never going back.
void TestSommes::avance()
{
    // Large enough for at least one progress signal to come before the end, as asked below.
    const Octets t(256 * 1024 * 1024, 0xA5);
    CalculSommes calcul;
    QSignalSpy avance(&calcul, &CalculSommes::Avance);
    QSignalSpy termine(&calcul, &CalculSommes::Termine);
    calcul.Lance(t, 0);
    QVERIFY(termine.wait(120000));
    QVERIFY(!avance.isEmpty());
    qint64 nAvant = 0;
    for (const QList<QVariant>& signal : avance) {
        QCOMPARE(signal.at(1).toLongLong(), static_cast<qint64>(t.size()));
        // Equal values may follow each other; only a step back fails.
        QVERIFY(signal.at(0).toLongLong() >= nAvant);
        nAvant = signal.at(0).toLongLong();
    }
    QVERIFY(nAvant <= static_cast<qint64>(t.size()));
}

// A new run while one goes on (the selection changed): only the new one is told.
void TestSommes::relanceRemplace()
{
    const Octets grand(128 * 1024 * 1024, 1);
    const Octets petit = Texte("abc");
    CalculSommes calcul;
    QSignalSpy termine(&calcul, &CalculSommes::Termine);
    // The two calls follow with no turn of the event loop between them, so the first run is
    // replaced before it can tell its end.
    calcul.Lance(grand, 0);
    calcul.Lance(petit, 40);
    QVERIFY(termine.wait(60000));
    // Time for a late signal of the replaced run to arrive and be counted.
    QTest::qWait(100);
    QCOMPARE(termine.size(), 1);
    const auto resultat = termine.at(0).at(0).value<ResultatSommes>();
    // The start tells the runs apart: 40 is the second one's.
    QCOMPARE(resultat.nDebut, std::int64_t(40));
    // Index 4 is SHA-256, as in the vectors' table; this is its value for "abc".
    QCOMPARE(resultat.tSommes[4].second, QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

// A run dropped (the bytes about to change) tells nothing more, even one that had
// already ended on its threads; and one may be dropped by destroying its object.
void TestSommes::abandon()
{
    const Octets grand(256 * 1024 * 1024, 2);
    CalculSommes calcul;
    QSignalSpy termine(&calcul, &CalculSommes::Termine);
    QSignalSpy avance(&calcul, &CalculSommes::Avance);
    calcul.Lance(grand, 0);
    // Unlike the sleep further down, this wait turns the event loop, so the run is dropped with
    // its progress possibly already being told.
    QTest::qWait(60);
    calcul.Abandonne();
    QVERIFY(!calcul.EnCours());
    const Octets petit = Texte("abc");
    calcul.Lance(petit, 0);
    // A plain sleep leaves the event loop still: the short run can end on its threads, but its end
    // cannot be told yet. Abandonne must then drop a result already waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    calcul.Abandonne();
    // Forgets the progress told before the first drop, which was allowed. The end signals are not
    // cleared, for none may come at any point.
    avance.clear();
    // The event loop turns again, so anything still queued would arrive now.
    QTest::qWait(200);
    QCOMPARE(termine.size(), 0);
    QCOMPARE(avance.size(), 0);
    {
        CalculSommes detruit;
        // Destroyed at the closing brace with its run just started; grand is declared outside and
        // outlives it.
        detruit.Lance(grand, 0);
    }
}

void TestSommes::sansAlgorithme()
{
    CalculSommes calcul;
    QSignalSpy termine(&calcul, &CalculSommes::Termine);
    const Octets t = Texte("abc");
    // An empty list asks for no checksum, which differs from leaving the argument out, where all
    // are computed. The end is told all the same, so a caller waiting for Termine is not left
    // hanging.
    calcul.Lance(t, 3, {});
    QVERIFY(termine.wait(10000));
    const auto resultat = termine.at(0).at(0).value<ResultatSommes>();
    QCOMPARE(resultat.nTaille, std::int64_t(3));
    QVERIFY(resultat.tSommes.empty());
}

// The signals and waits need an event loop but no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestSommes)
#include "test_sommes.moc"
