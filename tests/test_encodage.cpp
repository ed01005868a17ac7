/*
 * Checks EncodeValeur, which turns a typed text into the bytes of a number, and its agreement with
 * Decode, which reads them back. A table fixes the exact bytes or the exact refusal for chosen
 * texts, and a sweep over the interpretations compares EstModifiable with the list kept here. Two
 * random tests then go round the loop, one from bytes to text to bytes, the other from values to
 * bytes to values. Their generators have fixed seeds, so a failure comes back on the next run.
 */
#include "inspect/Decodage.h"
#include "inspect/Encodage.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <vector>

// The values typed in the inspector's number rows, turned into bytes on plain spans, and
// read back by the decoding.

using Octets = std::vector<std::uint8_t>;
// Lets the type travel in a QVariant, which the columns and QFETCH of the table need.
Q_DECLARE_METATYPE(Octets)
Q_DECLARE_METATYPE(Interpretation)

namespace {

// The reference for modifiables and the source of rows for allerRetour_octets. An interpretation
// made editable must be added here too, or modifiables fails.
constexpr Interpretation tModifiables[] = {
    Interpretation::Entier8Signe,     Interpretation::Entier8NonSigne,  Interpretation::Entier16Signe, Interpretation::Entier16NonSigne,
    Interpretation::Entier32Signe,    Interpretation::Entier32NonSigne, Interpretation::Entier64Signe, Interpretation::Entier64NonSigne,
    Interpretation::Flottant32,       Interpretation::Flottant64,
};

Octets Hexa(const char* s)
{
    const QByteArray t = QByteArray::fromHex(s);
    return Octets(t.begin(), t.end());
}

} // namespace

class TestEncodage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valeurs_data();
    void valeurs();
    void modifiables();
    void allerRetour_octets();
    void allerRetour_valeurs();
};

void TestEncodage::valeurs_data()
{
    QTest::addColumn<Interpretation>("lecture");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("gros");
    QTest::addColumn<int>("reste");
    QTest::addColumn<Octets>("octets");
    QTest::addColumn<QString>("raison");
    using L = Interpretation;
    // Accepted texts get 8 bytes of room, enough for the widest type, and an empty reason, which
    // stands for success.
    const auto ok = [](const char* nom, Interpretation l, const char* sTexte, bool bGros, const char* sHexa) {
        QTest::newRow(nom) << l << QString::fromUtf8(sTexte) << bGros << 8 << Hexa(sHexa) << QString();
    };
    // Refused texts expect no bytes at all and the message word for word.
    const auto refus = [](const char* nom, Interpretation l, const char* sTexte, int nReste, const char* sRaison) {
        QTest::newRow(nom) << l << QString::fromUtf8(sTexte) << false << nReste << Octets{} << QString::fromUtf8(sRaison);
    };
    // 300 is 0x012C: the low byte 2C comes first in little-endian order, last in the next row.
    ok("u16 petit", L::Entier16NonSigne, "300", false, "2C01");
    ok("u16 gros", L::Entier16NonSigne, "300", true, "012C");
    ok("u16 le plus grand", L::Entier16NonSigne, "65535", false, "FFFF");
    ok("i8 le plus petit", L::Entier8Signe, "-128", false, "80");
    ok("i8 signe plus", L::Entier8Signe, "+127", false, "7F");
    ok("i8 signe moins typographique", L::Entier8Signe, "−1", false, "FF");
    ok("u8 zéro négatif", L::Entier8NonSigne, "-0", false, "00");
    ok("i32 gros", L::Entier32Signe, "-2", true, "FFFFFFFE");
    // Narrow and ordinary no-break spaces between the groups are dropped: 4197726 is 0x400D5E,
    // stored from its low byte up.
    ok("u32 groupé à la française", L::Entier32NonSigne, "4\u202F197\u00A0726", false, "5E0D4000");
    ok("blancs autour", L::Entier32NonSigne, "  7 ", true, "00000007");
    ok("u64 le plus grand", L::Entier64NonSigne, "18446744073709551615", false, "FFFFFFFFFFFFFFFF");
    ok("i64 le plus petit", L::Entier64Signe, "-9223372036854775808", true, "8000000000000000");
    ok("f32 virgule", L::Flottant32, "1,5", true, "3FC00000");
    ok("f32 point", L::Flottant32, "1.5", false, "0000C03F");
    ok("f32 exposant", L::Flottant32, "-2,5e-3", true, "BB23D70A");
    ok("f64 infini", L::Flottant64, "+∞", true, "7FF0000000000000");
    ok("f64 moins infini", L::Flottant64, "−∞", true, "FFF0000000000000");
    ok("f64 zéro négatif", L::Flottant64, "-0", true, "8000000000000000");
    // Slightly above the largest float, but it rounds to it, so it is accepted; 1e39 further down
    // is out of range.
    ok("f32 le plus grand, écrit court", L::Flottant32, "3,4028235e+38", true, "7F7FFFFF");
    // The smallest denormal is about 1.4e-45, and 1e-45 is nearer to it than to zero.
    ok("f32 le plus petit dénormal", L::Flottant32, "1e-45", true, "00000001");
    refus("hors intervalle u16", L::Entier16NonSigne, "70000", 8, "70000 : hors de l'intervalle de l'entier 16 bits non signé");
    refus("négatif non signé", L::Entier8NonSigne, "-1", 8, "-1 : hors de l'intervalle de l'entier 8 bits non signé");
    refus("i8 trop petit", L::Entier8Signe, "-129", 8, "-129 : hors de l'intervalle de l'entier 8 bits signé");
    refus("u64 trop grand", L::Entier64NonSigne, "18446744073709551616", 8,
          "18446744073709551616 : hors de l'intervalle de l'entier 64 bits non signé");
    // Too many digits even for 64 bits must still be reported as out of range, not as something
    // other than a number.
    refus("au-delà de 64 bits", L::Entier64Signe, "99999999999999999999999", 8,
          "99999999999999999999999 : hors de l'intervalle de l'entier 64 bits signé");
    refus("f32 trop grand", L::Flottant32, "1e39", 8, "1e39 : hors de l'intervalle du flottant 32 bits");
    refus("f64 trop grand", L::Flottant64, "1e400", 8, "1e400 : hors de l'intervalle du flottant 64 bits");
    refus("lettres", L::Entier16Signe, "abc", 8, "abc : pas un nombre entier");
    refus("décimal dans un entier", L::Entier32Signe, "1,5", 8, "1,5 : pas un nombre entier");
    refus("hexadécimal", L::Entier32Signe, "0x10", 8, "0x10 : pas un nombre entier");
    refus("signe seul", L::Entier32Signe, "-", 8, "- : pas un nombre entier");
    refus("deux virgules", L::Flottant64, "1,2,3", 8, "1,2,3 : pas un nombre");
    // An Arabic-Indic digit one: being a digit in Unicode is not enough to be accepted.
    refus("flottant hors ascii", L::Flottant64, "١", 8, "١ : pas un nombre");
    refus("vide", L::Flottant32, "  ", 8, "Aucune valeur saisie.");
    // The last three rows cover the three wordings for 2, 1 and 0 bytes left.
    refus("trop peu d'octets", L::Entier32Signe, "1", 2,
          "Entier 32 bits signé : 4 octets nécessaires, 2 seulement avant la fin du fichier.");
    refus("un seul octet", L::Flottant64, "1", 1, "Flottant 64 bits : 8 octets nécessaires, 1 seul avant la fin du fichier.");
    refus("aucun octet", L::Entier16NonSigne, "1", 0,
          "Entier 16 bits non signé : 2 octets nécessaires, aucun avant la fin du fichier.");
}

void TestEncodage::valeurs()
{
    QFETCH(Interpretation, lecture);
    QFETCH(QString, texte);
    QFETCH(bool, gros);
    QFETCH(int, reste);
    QFETCH(Octets, octets);
    QFETCH(QString, raison);
    const EncodageValeur e = EncodeValeur(lecture, texte, gros ? Boutisme::Gros : Boutisme::Petit, std::size_t(reste));
    QCOMPARE(e.sRaison, raison);
    QCOMPARE(e.tOctets, octets);
    // Lu() must agree with the reason: true exactly when it is empty.
    QCOMPARE(e.Lu(), raison.isEmpty());
}

void TestEncodage::modifiables()
{
    // Relies on the enumerators running without gaps from 0 to Binaire; one placed after Binaire
    // would not be visited.
    for (int l = 0; l <= static_cast<int>(Interpretation::Binaire); ++l) {
        const auto lecture = static_cast<Interpretation>(l);
        QCOMPARE(EstModifiable(lecture), std::find(std::begin(tModifiables), std::end(tModifiables), lecture)
                                             != std::end(tModifiables));
    }
}

void TestEncodage::allerRetour_octets()
{
    // Random bytes read by the decoding, the text typed back: the same bytes, in each
    // order and for each row (any NaN reads « NaN », which writes back the one NaN).
    QRandomGenerator hasard(30);
    for (int k = 0; k < 20000; ++k) {
        Octets octets(8);
        // The order in which memcpy lays these bytes down does not matter, since they are random.
        const quint64 v = hasard.generate64();
        std::memcpy(octets.data(), &v, 8);
        for (const Interpretation lecture : tModifiables) {
            for (const Boutisme ordre : {Boutisme::Petit, Boutisme::Gros}) {
                const QString s = Decode(lecture, octets, ordre);
                const EncodageValeur e = EncodeValeur(lecture, s, ordre, 8);
                QVERIFY2(e.Lu(), qPrintable(e.sRaison));
                // A type uses only the first bytes of the eight, 2 for a 16-bit integer, so the
                // rest is left out of the comparison.
                const Octets attendu(octets.begin(), octets.begin() + std::ptrdiff_t(OctetsNecessaires(lecture)));
                // Many bit patterns are NaN but they share one text, so here the text is compared
                // instead of the bytes.
                if (s == u"NaN")
                    QCOMPARE(Decode(lecture, e.tOctets, ordre), s);
                else
                    QCOMPARE(e.tOctets, attendu);
            }
        }
    }
}

void TestEncodage::allerRetour_valeurs()
{
    // Values written the plainest way (Qt's own numbers, a point or a comma): the bytes
    // they give read back as the same value; the integers just outside each row refused.
    QRandomGenerator hasard(31);
    for (int k = 0; k < 20000; ++k) {
        // A shift of 0 to 63 bits spreads the values over all sizes; unshifted, nearly all would
        // be too large for the narrow types.
        const auto v = qint64(hasard.generate64() >> hasard.bounded(64));
        // Halving before the negation avoids overflow: the lowest 64-bit value has no positive
        // counterpart.
        const qint64 nSigne = k % 2 ? v : -(v >> 1);
        for (const Interpretation lecture : {Interpretation::Entier8Signe, Interpretation::Entier16Signe, Interpretation::Entier32Signe,
                                      Interpretation::Entier64Signe}) {
            const int nBits = int(8 * OctetsNecessaires(lecture));
            // For 8 bits this gives -128 to 127. The 64-bit case is settled first, since any
            // qint64 fits and the shift by 63 is then not needed.
            const bool bDans = nBits == 64 || (nSigne >= -(qint64(1) << (nBits - 1)) && nSigne < (qint64(1) << (nBits - 1)));
            const EncodageValeur e = EncodeValeur(lecture, QString::number(nSigne), Boutisme::Gros, 8);
            QCOMPARE(e.Lu(), bDans);
            if (bDans)
                QCOMPARE(Decode(lecture, e.tOctets, Boutisme::Gros), QString::number(nSigne));
        }
        // The integer is at most 2^63 in size and the exponent at most 959, so the result stays
        // within 2^1022 and is finite; the lowest exponents reach the denormals.
        const double d = std::ldexp(double(qint64(hasard.generate64())), hasard.bounded(-1100, 960));
        // 17 significant digits are enough to tell any two doubles apart. Odd turns swap the point
        // for a comma.
        QString s = QString::number(d, 'g', 17);
        if (k % 2)
            s.replace(u'.', u',');
        const EncodageValeur e = EncodeValeur(Interpretation::Flottant64, s, Boutisme::Petit, 8);
        QVERIFY2(e.Lu(), qPrintable(e.sRaison));
        double dLu;
        // Copying little-endian bytes straight into a double supposes a little-endian host.
        std::memcpy(&dLu, e.tOctets.data(), 8);
        QCOMPARE(dLu, QString::number(d, 'g', 17).toDouble());
    }
}

QTEST_APPLESS_MAIN(TestEncodage)
#include "test_encodage.moc"
