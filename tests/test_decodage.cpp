#include "inspect/Decodage.h"

#include <QTest>

#include <vector>

// The table of readings. Every expected text was worked out apart from the program, in
// python3 while the table was written: integers with struct.unpack ('<'/'>' and the b,
// h, i, q formats), floats with struct.unpack and the shortest digits that pack back
// to the same bits (repr for doubles), dates with datetime from 1970-01-01 or
// 1601-01-01 plus a timedelta (its OverflowError for « hors plage ») and FAT's
// fields read by hand into datetime (its ValueError for « hors plage »), characters
// with bytes.decode('utf-8' / 'utf-16-le' / 'utf-16-be' / 'cp1252'). Only the layout
// of the float texts is the program's own: the shorter of the fixed and the exponent
// forms, as std::to_chars chooses, a whole number in the fixed form with its exact
// digits (-429492128, which struct gives as -429492128.0).
Q_DECLARE_METATYPE(Interpretation)

namespace {

std::vector<std::uint8_t> Octets(const char* sHexa)
{
    const QByteArray t = QByteArray::fromHex(sHexa);
    return {t.cbegin(), t.cend()};
}

} // namespace

class TestDecodage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lectures_data();
    void lectures();
    void manque_data();
    void manque();
    void valeurPositive_data();
    void valeurPositive();
    void seulsLesHuitPremiersOctets();
    void boutisme();
};

void TestDecodage::lectures_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<Interpretation>("lecture");
    QTest::addColumn<QString>("petit");
    QTest::addColumn<QString>("gros");
    const auto ligne = [](const char* nom, const char* sHexa, Interpretation l, const char* sPetit, const char* sGros) {
        QTest::newRow(nom) << QByteArray(sHexa) << l << QString::fromUtf8(sPetit) << QString::fromUtf8(sGros);
    };
    using L = Interpretation;
    ligne("i8 1", "01", L::Entier8Signe, "1", "1");
    ligne("i8 -1", "FF", L::Entier8Signe, "-1", "-1");
    ligne("u8 255", "FF", L::Entier8NonSigne, "255", "255");
    ligne("i8 -128", "80", L::Entier8Signe, "-128", "-128");
    ligne("u8 128", "80", L::Entier8NonSigne, "128", "128");
    ligne("i8 127", "7F", L::Entier8Signe, "127", "127");
    ligne("binaire 41", "41", L::Binaire, "01000001", "01000001");
    ligne("binaire 00", "00", L::Binaire, "00000000", "00000000");
    ligne("binaire FF, le premier octet seul", "FF01", L::Binaire, "11111111", "11111111");
    ligne("i16 FFFE", "FFFE", L::Entier16Signe, "-257", "-2");
    ligne("u16 FFFE", "FFFE", L::Entier16NonSigne, "65279", "65534");
    ligne("i16 0080", "0080", L::Entier16Signe, "-32768", "128");
    ligne("i32 12345678", "78563412", L::Entier32Signe, "305419896", "2018915346");
    ligne("i32 -1", "FFFFFFFF", L::Entier32Signe, "-1", "-1");
    ligne("u32 2^32-1", "FFFFFFFF", L::Entier32NonSigne, "4294967295", "4294967295");
    ligne("i32 2^31-1", "FFFFFF7F", L::Entier32Signe, "2147483647", "-129");
    ligne("u32 FFFFFF7F", "FFFFFF7F", L::Entier32NonSigne, "2147483647", "4294967167");
    ligne("i64 2^63-1", "FFFFFFFFFFFFFF7F", L::Entier64Signe, "9223372036854775807", "-129");
    ligne("u64 FFFFFFFFFFFFFF7F", "FFFFFFFFFFFFFF7F", L::Entier64NonSigne, "9223372036854775807",
          "18446744073709551487");
    ligne("u64 2^64-1", "FFFFFFFFFFFFFFFF", L::Entier64NonSigne, "18446744073709551615", "18446744073709551615");
    ligne("i64 -2^63", "0000000000000080", L::Entier64Signe, "-9223372036854775808", "128");
    ligne("i64 0102...08", "0102030405060708", L::Entier64Signe, "578437695752307201", "72623859790382856");

    ligne("f32 1", "0000803F", L::Flottant32, "1", "4,6006e-41");
    ligne("f32 NaN", "0000C07F", L::Flottant32, "NaN", "6,9055e-41");
    ligne("f32 +inf", "0000807F", L::Flottant32, "+∞", "4,6096e-41");
    ligne("f32 -inf", "000080FF", L::Flottant32, "−∞", "4,6275e-41");
    ligne("f32 -0", "00000080", L::Flottant32, "-0", "1,8e-43");
    ligne("f32 plus petit denormal", "01000000", L::Flottant32, "1e-45", "2,3509887e-38");
    ligne("f32 0,1", "CDCCCC3D", L::Flottant32, "0,1", "-429492128");
    ligne("f32 max", "FFFF7F7F", L::Flottant32, "3,4028235e+38", "NaN");
    ligne("f32 pi", "DB0F4940", L::Flottant32, "3,1415927", "-4,033146e+16");
    ligne("f64 0,1", "9A9999999999B93F", L::Flottant64, "0,1", "-1,5423487136675799e-180");
    ligne("f64 plus petit denormal", "0100000000000000", L::Flottant64, "5e-324", "7,291122019556398e-304");
    ligne("f64 +inf", "000000000000F07F", L::Flottant64, "+∞", "3,0418e-319");
    ligne("f64 -inf", "000000000000F0FF", L::Flottant64, "−∞", "3,04814e-319");
    ligne("f64 NaN", "000000000000F87F", L::Flottant64, "NaN", "3,143e-319");
    ligne("f64 -0", "0000000000000080", L::Flottant64, "-0", "6,3e-322");
    ligne("f64 pi", "182D4454FB210940", L::Flottant64, "3,141592653589793", "3,207375630676366e-192");
    ligne("f64 2^52", "0000000000003043", L::Flottant64, "4503599627370496", "6,104e-320");

    ligne("unix32 0", "00000000", L::DateUnix32, "1970-01-01 00:00:00", "1970-01-01 00:00:00");
    ligne("unix32 1", "01000000", L::DateUnix32, "1970-01-01 00:00:01", "1970-07-14 04:20:16");
    ligne("unix32 -1", "FFFFFFFF", L::DateUnix32, "1969-12-31 23:59:59", "1969-12-31 23:59:59");
    ligne("unix32 2^31-1", "FFFFFF7F", L::DateUnix32, "2038-01-19 03:14:07", "1969-12-31 23:57:51");
    ligne("unix32 -2^31", "00000080", L::DateUnix32, "1901-12-13 20:45:52", "1970-01-01 00:02:08");
    ligne("unix32 noel", "9F9E2E6B", L::DateUnix32, "2026-12-25 16:49:35", "1918-10-05 10:50:19");
    ligne("unix64 2^63-1", "FFFFFFFFFFFFFF7F", L::DateUnix64, "hors plage", "1969-12-31 23:57:51");
    ligne("unix64 -1", "FFFFFFFFFFFFFFFF", L::DateUnix64, "1969-12-31 23:59:59", "1969-12-31 23:59:59");
    ligne("unix64 an 9999", "7F41F4FF3A000000", L::DateUnix64, "9999-12-31 23:59:59", "hors plage");
    ligne("unix64 an 10000", "8041F4FF3A000000", L::DateUnix64, "hors plage", "hors plage");
    ligne("unix64 an 1", "00096E88F1FFFFFF", L::DateUnix64, "0001-01-01 00:00:00", "hors plage");
    ligne("unix64 an 0", "FF086E88F1FFFFFF", L::DateUnix64, "hors plage", "hors plage");
    ligne("unix64 noel", "9F9E2E6B00000000", L::DateUnix64, "2026-12-25 16:49:35", "hors plage");
    ligne("filetime 0", "0000000000000000", L::DateFiletime, "1601-01-01 00:00:00", "1601-01-01 00:00:00");
    ligne("filetime 1970", "00803ED5DEB19D01", L::DateFiletime, "1970-01-01 00:00:00",
          "1715-05-23 23:02:10,4102145");
    ligne("filetime 1970 + 100 ns", "01803ED5DEB19D01", L::DateFiletime, "1970-01-01 00:00:00,0000001",
          "1943-09-25 22:52:14,2030081");
    ligne("filetime 2^64-1", "FFFFFFFFFFFFFFFF", L::DateFiletime, "hors plage", "hors plage");
    ligne("filetime an 9999", "FF3FC0D15E5AC824", L::DateFiletime, "9999-12-31 23:59:59,9999999", "hors plage");
    ligne("filetime an 10000", "0040C0D15E5AC824", L::DateFiletime, "hors plage", "1658-10-04 08:59:57,318762");
    ligne("dos 1980", "00002100", L::DateDos, "1980-01-01 00:00:00", "hors plage");
    ligne("dos 0", "00000000", L::DateDos, "hors plage", "hors plage");
    ligne("dos FFFFFFFF", "FFFFFFFF", L::DateDos, "hors plage", "hors plage");
    ligne("dos noel", "3186995D", L::DateDos, "2026-12-25 16:49:34", "2004-12-06 19:10:58");
    ligne("dos 29 fevrier 2025", "00005D5A", L::DateDos, "hors plage", "hors plage");
    ligne("dos 29 fevrier 2024", "7DBF5D58", L::DateDos, "2024-02-29 23:59:58", "hors plage");
    ligne("dos 60 secondes", "7EBF5D58", L::DateDos, "hors plage", "2043-05-31 11:42:48");
    ligne("dos 2107", "7DBF9FFF", L::DateDos, "2107-12-31 23:59:58", "hors plage");

    ligne("1252 A", "41", L::CarWindows1252, "A (U+0041)", "A (U+0041)");
    ligne("1252 euro", "80", L::CarWindows1252, "€ (U+20AC)", "€ (U+20AC)");
    ligne("1252 e aigu", "E9", L::CarWindows1252, "é (U+00E9)", "é (U+00E9)");
    ligne("1252 nul", "00", L::CarWindows1252, "U+0000", "U+0000");
    ligne("1252 insecable", "A0", L::CarWindows1252, "U+00A0", "U+00A0");
    // Unassigned in Windows-1252: the code page keeps the byte's own control code.
    ligne("1252 81", "81", L::CarWindows1252, "U+0081", "U+0081");
    ligne("utf8 1 octet", "41", L::CarUtf8, "A (U+0041, 1 octet)", "A (U+0041, 1 octet)");
    ligne("utf8 2 octets", "C3A9", L::CarUtf8, "é (U+00E9, 2 octets)", "é (U+00E9, 2 octets)");
    ligne("utf8 3 octets", "E282AC", L::CarUtf8, "€ (U+20AC, 3 octets)", "€ (U+20AC, 3 octets)");
    ligne("utf8 4 octets", "F09F9880", L::CarUtf8, "😀 (U+1F600, 4 octets)", "😀 (U+1F600, 4 octets)");
    ligne("utf8 U+10FFFF", "F48FBFBF", L::CarUtf8, "U+10FFFF, 4 octets", "U+10FFFF, 4 octets");
    ligne("utf8 controle", "0A", L::CarUtf8, "U+000A, 1 octet", "U+000A, 1 octet");
    const char* sIncorrecte = "séquence incorrecte";
    ligne("utf8 suite seule", "80", L::CarUtf8, sIncorrecte, sIncorrecte);
    ligne("utf8 trop long", "C080", L::CarUtf8, sIncorrecte, sIncorrecte);
    ligne("utf8 trop long 3", "E08080", L::CarUtf8, sIncorrecte, sIncorrecte);
    ligne("utf8 suite manquante", "C341", L::CarUtf8, sIncorrecte, sIncorrecte);
    ligne("utf8 substitut", "EDA080", L::CarUtf8, sIncorrecte, sIncorrecte);
    ligne("utf8 apres U+10FFFF", "F4908080", L::CarUtf8, sIncorrecte, sIncorrecte);
    ligne("utf8 F5", "F5808080", L::CarUtf8, sIncorrecte, sIncorrecte);
    ligne("utf8 FF", "FF", L::CarUtf8, sIncorrecte, sIncorrecte);
    ligne("utf8 coupee par la fin", "E282", L::CarUtf8, "—", "—");
    ligne("utf8 incorrecte avant la fin", "E241", L::CarUtf8, sIncorrecte, sIncorrecte);
    ligne("utf16 A", "4100", L::CarUtf16, "A (U+0041, 2 octets)", "䄀 (U+4100, 2 octets)");
    ligne("utf16 e aigu", "E900", L::CarUtf16, "é (U+00E9, 2 octets)", "U+E900, 2 octets");
    ligne("utf16 paire", "3DD800DE", L::CarUtf16, "😀 (U+1F600, 4 octets)", "㷘 (U+3DD8, 2 octets)");
    ligne("utf16 paire gros", "D83DDE00", L::CarUtf16, "㷘 (U+3DD8, 2 octets)", "😀 (U+1F600, 4 octets)");
    ligne("utf16 haut isole", "3DD84100", L::CarUtf16, "substitut isolé (U+D83D)", "㷘 (U+3DD8, 2 octets)");
    ligne("utf16 bas isole", "00DE", L::CarUtf16, "substitut isolé (U+DE00)", "Þ (U+00DE, 2 octets)");
    ligne("utf16 haut a la fin", "3DD8", L::CarUtf16, "—", "㷘 (U+3DD8, 2 octets)");
}

void TestDecodage::lectures()
{
    QFETCH(QByteArray, octets);
    QFETCH(Interpretation, lecture);
    QFETCH(QString, petit);
    QFETCH(QString, gros);
    const std::vector<std::uint8_t> t = Octets(octets.constData());
    QCOMPARE(Decode(lecture, t, Boutisme::Petit), petit);
    QCOMPARE(Decode(lecture, t, Boutisme::Gros), gros);
}

void TestDecodage::manque_data()
{
    // The bytes left before the end of the document: each reading one byte short.
    QTest::addColumn<Interpretation>("lecture");
    QTest::addColumn<int>("nOctets");
    QTest::newRow("aucun octet") << Interpretation::Entier8NonSigne << 0;
    QTest::newRow("aucun octet, Windows-1252") << Interpretation::CarWindows1252 << 0;
    QTest::newRow("aucun octet, UTF-8") << Interpretation::CarUtf8 << 0;
    QTest::newRow("16 bits sur 1") << Interpretation::Entier16Signe << 1;
    QTest::newRow("UTF-16 sur 1") << Interpretation::CarUtf16 << 1;
    QTest::newRow("32 bits sur 3") << Interpretation::Entier32NonSigne << 3;
    QTest::newRow("flottant 32 sur 3") << Interpretation::Flottant32 << 3;
    QTest::newRow("Unix 32 sur 3") << Interpretation::DateUnix32 << 3;
    QTest::newRow("DOS sur 3") << Interpretation::DateDos << 3;
    QTest::newRow("64 bits sur 7") << Interpretation::Entier64Signe << 7;
    QTest::newRow("flottant 64 sur 7") << Interpretation::Flottant64 << 7;
    QTest::newRow("Unix 64 sur 7") << Interpretation::DateUnix64 << 7;
    QTest::newRow("FILETIME sur 7") << Interpretation::DateFiletime << 7;
}

void TestDecodage::manque()
{
    QFETCH(Interpretation, lecture);
    QFETCH(int, nOctets);
    const std::vector<std::uint8_t> t(nOctets, 0x41);
    QCOMPARE(Decode(lecture, t, Boutisme::Petit), QStringLiteral("—"));
    QCOMPARE(Decode(lecture, t, Boutisme::Gros), QStringLiteral("—"));
    QCOMPARE(ValeurPositive(lecture, t, Boutisme::Petit), std::nullopt);
}

void TestDecodage::valeurPositive_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<Interpretation>("lecture");
    QTest::addColumn<qint64>("petit"); // -1 for none
    QTest::addColumn<qint64>("gros");
    QTest::newRow("i8 -1") << QByteArray("FF") << Interpretation::Entier8Signe << -1LL << -1LL;
    QTest::newRow("u8 255") << QByteArray("FF") << Interpretation::Entier8NonSigne << 255LL << 255LL;
    QTest::newRow("i16 FFFE") << QByteArray("FFFE") << Interpretation::Entier16Signe << -1LL << -1LL;
    QTest::newRow("i16 0080") << QByteArray("0080") << Interpretation::Entier16Signe << -1LL << 128LL;
    QTest::newRow("u32 FFFFFF7F") << QByteArray("FFFFFF7F") << Interpretation::Entier32NonSigne << 2147483647LL
                                  << 4294967167LL;
    QTest::newRow("i64 0") << QByteArray("0000000000000000") << Interpretation::Entier64Signe << 0LL << 0LL;
    QTest::newRow("flottant") << QByteArray("0000803F") << Interpretation::Flottant32 << -1LL << -1LL;
    QTest::newRow("date") << QByteArray("01000000") << Interpretation::DateUnix32 << -1LL << -1LL;
}

void TestDecodage::valeurPositive()
{
    QFETCH(QByteArray, octets);
    QFETCH(Interpretation, lecture);
    QFETCH(qint64, petit);
    QFETCH(qint64, gros);
    const std::vector<std::uint8_t> t = Octets(octets.constData());
    const auto attendu = [](qint64 v) { return v < 0 ? std::nullopt : std::optional<std::uint64_t>(v); };
    QCOMPARE(ValeurPositive(lecture, t, Boutisme::Petit), attendu(petit));
    QCOMPARE(ValeurPositive(lecture, t, Boutisme::Gros), attendu(gros));
    // 2^64 - 1 is beyond any offset but still a value zero or more.
    QCOMPARE(ValeurPositive(Interpretation::Entier64NonSigne, Octets("FFFFFFFFFFFFFFFF"), Boutisme::Petit),
             std::optional<std::uint64_t>(UINT64_MAX));
}

void TestDecodage::seulsLesHuitPremiersOctets()
{
    // Whatever follows the eighth byte changes nothing: a reading never looks past it.
    std::vector<std::uint8_t> t = Octets("F09F98800102030405");
    const QString sAvant = Decode(Interpretation::CarUtf8, t, Boutisme::Petit);
    for (std::size_t i = nOctetsInspectes; i < t.size(); ++i)
        t[i] = 0xFF;
    for (int l = 0; l <= static_cast<int>(Interpretation::Binaire); ++l) {
        const auto lecture = static_cast<Interpretation>(l);
        const std::span<const std::uint8_t> tout(t), huit = tout.first(nOctetsInspectes);
        QCOMPARE(Decode(lecture, tout, Boutisme::Petit), Decode(lecture, huit, Boutisme::Petit));
        QCOMPARE(Decode(lecture, tout, Boutisme::Gros), Decode(lecture, huit, Boutisme::Gros));
    }
    QCOMPARE(Decode(Interpretation::CarUtf8, t, Boutisme::Petit), sAvant);
}

void TestDecodage::boutisme()
{
    // One column for the readings that both orders give alike.
    for (const Interpretation l : {Interpretation::Entier8Signe, Interpretation::Entier8NonSigne, Interpretation::Binaire, Interpretation::CarWindows1252,
                            Interpretation::CarUtf8})
        QVERIFY(!DependDuBoutisme(l));
    for (const Interpretation l : {Interpretation::Entier16Signe, Interpretation::Entier64NonSigne, Interpretation::Flottant32, Interpretation::DateDos,
                            Interpretation::DateFiletime, Interpretation::CarUtf16})
        QVERIFY(DependDuBoutisme(l));
}

QTEST_GUILESS_MAIN(TestDecodage)
#include "test_decodage.moc"
