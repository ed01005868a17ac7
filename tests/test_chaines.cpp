#include "strings/BalayageChaines.h"
#include "strings/FiltreChaines.h"
#include "strings/TexteChaine.h"
#include "tests/support/Fichiers.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <vector>

// The text-run scanner against GNU strings itself, and against a naive scanner that
// reads one character at a time as binutils does, over many seeded random spans cut
// into pieces of every size.

namespace {

using Suite = std::vector<std::uint8_t>;

// binutils' loop, character by character: N characters in a row, else start again one
// byte after the first byte of the one that failed; then on to the next that fails.
std::vector<Chaine> Naif(const Suite& o, int nMin, GenreChaine genre)
{
    const std::size_t nOctets = genre == GenreChaine::Utf16le ? 2 : 1;
    const auto car = [&](std::size_t a) {
        return a + nOctets <= o.size() && EstCarChaine(o[a]) && (nOctets == 1 || o[a + 1] == 0);
    };
    std::vector<Chaine> t;
    for (std::size_t a = 0; a + nOctets <= o.size();) {
        std::size_t q = a;
        while (car(q))
            q += nOctets;
        if ((q - a) / nOctets >= std::size_t(nMin))
            t.emplace_back(std::int64_t(a), std::int64_t(q - a), genre);
        a = q + 1;
    }
    return t;
}

std::vector<Chaine> NaifRegles(const Suite& o, const ReglesChaines& regles)
{
    std::vector<Chaine> t = Naif(o, regles.nMin, GenreChaine::Ascii);
    if (!regles.bUtf16)
        return t;
    const std::vector<Chaine> u = Naif(o, regles.nMin, GenreChaine::Utf16le);
    std::vector<Chaine> tout;
    std::merge(t.begin(), t.end(), u.begin(), u.end(), std::back_inserter(tout),
               [](const Chaine& x, const Chaine& y) { return x.Offset() < y.Offset(); });
    return tout;
}

// Bytes with runs of both kinds at any offset, broken by zeros, tabs, 127, high bytes.
Suite Hasard(QRandomGenerator& g, std::size_t nTaille)
{
    static const std::uint8_t tBords[] = {0, 0, '\t', 127, 128, 0xFF, 31, '\n', 'a'};
    Suite o;
    while (o.size() < nTaille) {
        const int nLongueur = int(g.bounded(g.bounded(10) == 0 ? 90 : 14));
        switch (g.bounded(4)) {
        case 0:
            for (int i = 0; i < nLongueur; ++i)
                o.push_back(std::uint8_t(g.bounded(256)));
            break;
        case 1:
            for (int i = 0; i < nLongueur; ++i)
                o.push_back(std::uint8_t(32 + g.bounded(95)));
            break;
        case 2:
            for (int i = 0; i < nLongueur; ++i) {
                o.push_back(std::uint8_t(32 + g.bounded(95)));
                o.push_back(0);
            }
            break;
        default:
            o.push_back(tBords[g.bounded(int(std::size(tBords)))]);
        }
    }
    o.resize(nTaille);
    return o;
}

QByteArray EnQByteArray(const Suite& o)
{
    return QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
}

// The offsets `strings -a -n N -t d [-e l]` prints for the file.
std::vector<std::int64_t> OffsetsDeStrings(const QString& sChemin, int nMin, bool bUtf16)
{
    QStringList tArguments{QStringLiteral("-a"), QStringLiteral("-n"), QString::number(nMin), QStringLiteral("-t"),
                           QStringLiteral("d")};
    if (bUtf16)
        tArguments << QStringLiteral("-e") << QStringLiteral("l");
    QProcess strings;
    strings.start(QStringLiteral("strings"), tArguments << sChemin);
    strings.waitForFinished(60000);
    std::vector<std::int64_t> t;
    for (const QByteArray& ligne : strings.readAllStandardOutput().split('\n')) {
        if (!ligne.isEmpty())
            t.push_back(ligne.trimmed().split(' ').value(0).toLongLong());
    }
    return t;
}

std::vector<std::int64_t> Offsets(const std::vector<Chaine>& t, GenreChaine genre)
{
    std::vector<std::int64_t> tOffsets;
    for (const Chaine& c : t) {
        if (c.Genre() == genre)
            tOffsets.push_back(c.Offset());
    }
    return tOffsets;
}

} // namespace

class TestChaines : public QObject
{
    Q_OBJECT

private slots:
    void CommeLeNaif_data();
    void CommeLeNaif();
    void CommeStrings_data();
    void CommeStrings();
    void Arret();
    void Filtre();
};

void TestChaines::CommeLeNaif_data()
{
    QTest::addColumn<bool>("bUtf16");
    QTest::newRow("octets") << false;
    QTest::newRow("octets et UTF-16LE") << true;
}

// Every rule, many spans, pieces from the smallest to larger than the span.
void TestChaines::CommeLeNaif()
{
    QFETCH(bool, bUtf16);
    QRandomGenerator g(bUtf16 ? 31 : 7);
    for (int nCas = 0; nCas < 300; ++nCas) {
        const Suite o = Hasard(g, g.bounded(nCas % 10 == 0 ? 5 : 3000));
        // Past 32 characters runs are found by their first 32.
        const ReglesChaines regles{nCas % 5 == 0 ? int(30 + g.bounded(40)) : int(1 + g.bounded(7)), bUtf16};
        const std::vector<Chaine> tAttendues = NaifRegles(o, regles);
        for (const std::int64_t nMorceau : {2, 4, 6, 10, 64, 1000, 1 << 20}) {
            const std::optional<std::vector<Chaine>> t = ListeChainesParMorceaux(o, regles, nMorceau);
            QVERIFY(t);
            if (*t != tAttendues)
                QFAIL(qPrintable(QStringLiteral("cas %1, N = %2, morceaux de %3 : %4 chaînes au lieu de %5")
                                     .arg(nCas).arg(regles.nMin).arg(nMorceau).arg(t->size()).arg(tAttendues.size())));
        }
    }
}

void TestChaines::CommeStrings_data()
{
    QTest::addColumn<QByteArray>("octets");
    QRandomGenerator g(2027);
    QTest::newRow("ce programme") << LitTout(QCoreApplication::applicationFilePath());
    static const char tBords[] = "A\0B\0C\0D\0\x01" "E\0F\0G\0H\0" "abc\tdef\x7f" "xyzw\x80" "ab\0c\0d\0e\0"
                                 "\0W\0X\0Y\0Z\0" "tail\0T";
    QTest::newRow("bords") << QByteArray(tBords, sizeof tBords - 1);
    for (const int nTaille : {1 << 16, 1 << 20, (1 << 20) + 1})
        QTest::addRow("hasard %d", nTaille) << EnQByteArray(Hasard(g, std::size_t(nTaille)));
}

// Both kinds, several minimums: the same offsets as binutils' strings.
void TestChaines::CommeStrings()
{
    if (QStandardPaths::findExecutable(QStringLiteral("strings")).isEmpty())
        QSKIP("strings (binutils) n'est pas là");
    QFETCH(QByteArray, octets);
    QTemporaryDir dossier;
    const QString sChemin = dossier.filePath(QStringLiteral("octets.bin"));
    QVERIFY(EcritFichier(sChemin, octets));
    const std::span o(reinterpret_cast<const std::uint8_t*>(octets.constData()), std::size_t(octets.size()));
    for (const int nMin : {1, 3, 4, 8}) {
        const std::optional<std::vector<Chaine>> tSeules = ListeChaines(o, {nMin, false});
        QVERIFY(tSeules);
        QCOMPARE(Offsets(*tSeules, GenreChaine::Ascii), OffsetsDeStrings(sChemin, nMin, false));
        const std::optional<std::vector<Chaine>> tDeux = ListeChaines(o, {nMin, true});
        QVERIFY(tDeux);
        QCOMPARE(Offsets(*tDeux, GenreChaine::Ascii), OffsetsDeStrings(sChemin, nMin, false));
        QCOMPARE(Offsets(*tDeux, GenreChaine::Utf16le), OffsetsDeStrings(sChemin, nMin, true));
    }
}

// A stop asked for gives nothing; the progress counts every byte of a scan that ends.
void TestChaines::Arret()
{
    const Suite o(3 << 20, 'a');
    std::atomic<bool> bArret{false};
    std::atomic<std::int64_t> nFaits{0};
    QVERIFY(ListeChaines(o, {4, true}, {&bArret, &nFaits}));
    QCOMPARE(nFaits.load(), std::int64_t(o.size()));
    bArret = true;
    QVERIFY(!ListeChaines(o, {4, true}, {&bArret, &nFaits}));
}

// The filter keeps what QString's case-blind contains keeps of each run's text: pieces of
// runs in another case, short random texts, and characters that fold into a run's
// (the long s, the Kelvin sign) or into none.
void TestChaines::Filtre()
{
    QRandomGenerator g(99);
    for (int nCas = 0; nCas < 200; ++nCas) {
        const Suite o = Hasard(g, g.bounded(4000));
        const std::vector<Chaine> t = *ListeChaines(o, {int(1 + g.bounded(5)), true});
        QStringList tFiltres{QString(), QStringLiteral("é"), QStringLiteral("\u017F"), QStringLiteral("\u212A"),
                             QStringLiteral("\t")};
        for (int i = 0; i < 3; ++i)
            tFiltres << QString(QChar(char16_t(32 + g.bounded(95))));
        if (!t.empty()) {
            const QString s = TexteChaine(o, t[g.bounded(int(t.size()))]);
            const int nDebut = int(g.bounded(int(s.size())));
            tFiltres << s.mid(nDebut, 1 + g.bounded(4)).toUpper() << s.mid(nDebut, 2 + g.bounded(6)).toLower();
        }
        for (const QString& sFiltre : tFiltres) {
            std::vector<std::uint32_t> tAttendues;
            for (std::size_t i = 0; i < t.size(); ++i) {
                if (TexteChaine(o, t[i]).contains(sFiltre, Qt::CaseInsensitive))
                    tAttendues.push_back(std::uint32_t(i));
            }
            const std::optional<std::vector<std::uint32_t>> tGardees = FiltreChaines(o, t, sFiltre);
            QVERIFY(tGardees);
            if (*tGardees != tAttendues)
                QFAIL(qPrintable(QStringLiteral("cas %1, filtre « %2 »").arg(nCas).arg(sFiltre)));
        }
    }
}

QTEST_GUILESS_MAIN(TestChaines)
#include "test_chaines.moc"
