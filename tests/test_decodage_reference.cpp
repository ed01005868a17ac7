#include "inspect/Decodage.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The decoding against naive references over many seeded random cases: Qt's own
// byte-order, date and UTF-8 / UTF-16 conversions, and the C library's printf and strtod.

namespace {

constexpr int nCas = 10000;

using Huit = std::array<std::uint8_t, 8>;

Huit Hasard(QRandomGenerator& g)
{
    Huit t;
    const quint64 v = g.generate64();
    std::memcpy(t.data(), &v, t.size());
    return t;
}

template <typename T>
QString EntierReference(const Huit& t, Boutisme ordre)
{
    return QString::number(ordre == Boutisme::Petit ? qFromLittleEndian<T>(t.data()) : qFromBigEndian<T>(t.data()));
}

// The significant digits of a number's text, as printf or the program writes it.
QString Chiffres(QString s)
{
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0)
        s.truncate(e);
    s.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    while (s.startsWith(u'0'))
        s.remove(0, 1);
    while (s.endsWith(u'0'))
        s.chop(1);
    return s;
}

// The fewest digits of a printf exponent form that strtod reads back as the value.
template <typename F>
int ChiffresLesPlusCourts(F f)
{
    for (int p = 1; p <= 17; ++p) {
        char t[64];
        std::snprintf(t, sizeof t, "%.*e", p - 1, static_cast<double>(f));
        if (static_cast<F>(std::strtod(t, nullptr)) == f)
            return p;
    }
    return 17;
}

template <typename F, typename U>
void VerifieFlottant(U bits, const QString& s)
{
    const F f = std::bit_cast<F>(bits);
    if (std::isnan(f)) {
        QCOMPARE(s, QStringLiteral("NaN"));
        return;
    }
    if (std::isinf(f)) {
        QCOMPARE(s, f > 0 ? QStringLiteral("+∞") : QStringLiteral("−∞"));
        return;
    }
    QVERIFY2(!s.contains(u'.'), qPrintable(s));
    // Read back: the same bits, sign of zero included.
    QString sLu = s;
    sLu.replace(u',', u'.');
    const F lu = static_cast<F>(std::strtod(sLu.toLatin1().constData(), nullptr));
    QVERIFY2(std::bit_cast<U>(lu) == bits, qPrintable(s));
    // As short as the shortest exponent form; a whole number written without exponent
    // is the value's exact digits, as long as that form.
    if (s.contains(u'e') || s.contains(u',')) {
        QVERIFY2(Chiffres(s).size() <= ChiffresLesPlusCourts(f), qPrintable(s));
    } else {
        char t[400];
        std::snprintf(t, sizeof t, "%.0f", static_cast<double>(f));
        QCOMPARE(s, QString::fromLatin1(t));
    }
}

QString DateReference(qint64 secondes)
{
    const QDateTime d = QDateTime::fromSecsSinceEpoch(secondes, Qt::UTC);
    if (d.date().year() < 1 || d.date().year() > 9999)
        return QStringLiteral("hors plage");
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DosReference(quint32 v)
{
    const QDate date(1980 + static_cast<int>(v >> 25), (v >> 21) & 0x0F, (v >> 16) & 0x1F);
    const QTime heure((v >> 11) & 0x1F, (v >> 5) & 0x3F, (v & 0x1F) * 2);
    if (!date.isValid() || !heure.isValid())
        return QStringLiteral("hors plage");
    return QDateTime(date, heure, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The code point and the length that a character's text gives, or nothing.
std::optional<std::pair<char32_t, int>> CaractereLu(const QString& s)
{
    static const QRegularExpression motif(QStringLiteral("U\\+([0-9A-F]{4,6}), (\\d) octets?"));
    const QRegularExpressionMatch m = motif.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair{static_cast<char32_t>(m.captured(1).toUInt(nullptr, 16)), m.captured(2).toInt()};
}

// UTF-8 by Qt: the length n for which the first n bytes are one character that Qt
// encodes back to those very bytes.
std::optional<std::pair<char32_t, int>> Utf8Reference(std::span<const std::uint8_t> t)
{
    for (int n = 1; n <= 4 && n <= static_cast<int>(t.size()); ++n) {
        const QByteArray octets(reinterpret_cast<const char*>(t.data()), n);
        const QList<uint> ucs4 = QString::fromUtf8(octets).toUcs4();
        if (ucs4.size() == 1 && QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs4.data()), 1).toUtf8() == octets)
            return std::pair{static_cast<char32_t>(ucs4[0]), n};
    }
    return std::nullopt;
}

// Random bytes are seldom UTF-8: most cases are a random character's encoding, some
// with one byte changed.
Huit Utf8AuHasard(QRandomGenerator& g)
{
    Huit t = Hasard(g);
    char32_t c = g.bounded(4) == 0 ? g.bounded(0x80u) : g.bounded(0x110000u);
    if (c >= 0xD800 && c <= 0xDFFF)
        c = 0xFFFD;
    const QByteArray s = QString::fromUcs4(&c, 1).toUtf8();
    std::memcpy(t.data(), s.constData(), s.size());
    if (g.bounded(4) == 0)
        t[g.bounded(4)] = static_cast<std::uint8_t>(g.generate());
    return t;
}

} // namespace

class TestDecodageReference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entiers();
    void flottants();
    void dates();
    void utf8();
    void utf8CoupeeParLaFin();
    void utf16();
};

void TestDecodageReference::entiers()
{
    QRandomGenerator g(23);
    for (int i = 0; i < nCas; ++i) {
        const Huit t = Hasard(g);
        for (const Boutisme o : {Boutisme::Petit, Boutisme::Gros}) {
            QCOMPARE(Decode(Interpretation::Entier8Signe, t, o), QString::number(static_cast<qint8>(t[0])));
            QCOMPARE(Decode(Interpretation::Entier8NonSigne, t, o), QString::number(t[0]));
            QCOMPARE(Decode(Interpretation::Entier16Signe, t, o), EntierReference<qint16>(t, o));
            QCOMPARE(Decode(Interpretation::Entier16NonSigne, t, o), EntierReference<quint16>(t, o));
            QCOMPARE(Decode(Interpretation::Entier32Signe, t, o), EntierReference<qint32>(t, o));
            QCOMPARE(Decode(Interpretation::Entier32NonSigne, t, o), EntierReference<quint32>(t, o));
            QCOMPARE(Decode(Interpretation::Entier64Signe, t, o), EntierReference<qint64>(t, o));
            QCOMPARE(Decode(Interpretation::Entier64NonSigne, t, o), EntierReference<quint64>(t, o));
        }
    }
}

void TestDecodageReference::flottants()
{
    QRandomGenerator g(1754);
    for (int i = 0; i < nCas; ++i) {
        Huit t = Hasard(g);
        // Small exponents too: denormals and zeros come up.
        if (i % 4 == 0)
            t[3] &= 0x80, t[7] &= 0x80;
        VerifieFlottant<float>(qFromLittleEndian<quint32>(t.data()), Decode(Interpretation::Flottant32, t, Boutisme::Petit));
        VerifieFlottant<float>(qFromBigEndian<quint32>(t.data()), Decode(Interpretation::Flottant32, t, Boutisme::Gros));
        VerifieFlottant<double>(qFromLittleEndian<quint64>(t.data()), Decode(Interpretation::Flottant64, t, Boutisme::Petit));
        VerifieFlottant<double>(qFromBigEndian<quint64>(t.data()), Decode(Interpretation::Flottant64, t, Boutisme::Gros));
    }
}

void TestDecodageReference::dates()
{
    QRandomGenerator g(1601);
    // FILETIME counts from 1601-01-01, 11 644 473 600 s before 1970.
    const qint64 n1601 = -11644473600LL;
    for (int i = 0; i < nCas; ++i) {
        Huit t = Hasard(g);
        // Most 64-bit counts are far out of range: some are brought within.
        if (i % 2 == 0)
            qToLittleEndian<qint64>(g.bounded(-70000000000LL, 260000000000LL), t.data());
        QCOMPARE(Decode(Interpretation::DateUnix32, t, Boutisme::Petit), DateReference(qFromLittleEndian<qint32>(t.data())));
        QCOMPARE(Decode(Interpretation::DateUnix32, t, Boutisme::Gros), DateReference(qFromBigEndian<qint32>(t.data())));
        QCOMPARE(Decode(Interpretation::DateUnix64, t, Boutisme::Petit), DateReference(qFromLittleEndian<qint64>(t.data())));
        QCOMPARE(Decode(Interpretation::DateUnix64, t, Boutisme::Gros), DateReference(qFromBigEndian<qint64>(t.data())));
        const quint64 ft = qFromLittleEndian<quint64>(t.data()) >> (i % 2 == 0 ? 0 : 3);
        qToLittleEndian(ft, t.data());
        const QString sFt = Decode(Interpretation::DateFiletime, t, Boutisme::Petit);
        QCOMPARE(sFt.left(19), DateReference(n1601 + static_cast<qint64>(ft / 10000000)).left(19));
        if (ft % 10000000 != 0 && sFt != QStringLiteral("hors plage")) {
            QString sFraction = QString::number(ft % 10000000).rightJustified(7, u'0');
            while (sFraction.endsWith(u'0'))
                sFraction.chop(1);
            QCOMPARE(sFt.mid(19), u',' + sFraction);
        }
        QCOMPARE(Decode(Interpretation::DateDos, t, Boutisme::Petit), DosReference(qFromLittleEndian<quint32>(t.data())));
        QCOMPARE(Decode(Interpretation::DateDos, t, Boutisme::Gros), DosReference(qFromBigEndian<quint32>(t.data())));
    }
}

void TestDecodageReference::utf8()
{
    QRandomGenerator g(8);
    int nCorrectes = 0;
    for (int i = 0; i < nCas; ++i) {
        const Huit t = Utf8AuHasard(g);
        const QString s = Decode(Interpretation::CarUtf8, t, Boutisme::Petit);
        const auto attendu = Utf8Reference(t);
        if (!attendu) {
            QCOMPARE(s, QStringLiteral("séquence incorrecte"));
            continue;
        }
        ++nCorrectes;
        QCOMPARE(CaractereLu(s), attendu);
    }
    // Both outcomes came up often.
    QVERIFY(nCorrectes > nCas / 2 && nCorrectes < nCas * 95 / 100);
}

void TestDecodageReference::utf8CoupeeParLaFin()
{
    // The first bytes of a character of 2 to 4 bytes, with the end of the document after
    // them, need more bytes.
    QRandomGenerator g(80);
    for (int i = 0; i < nCas / 10; ++i) {
        char32_t c = g.bounded(0x80u, 0x110000u);
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QByteArray s = QString::fromUcs4(&c, 1).toUtf8();
        const auto* p = reinterpret_cast<const std::uint8_t*>(s.constData());
        const std::span<const std::uint8_t> tout(p, s.size());
        QCOMPARE(Decode(Interpretation::CarUtf8, tout.first(g.bounded(1, static_cast<int>(s.size()))), Boutisme::Petit),
                 QStringLiteral("—"));
    }
}

void TestDecodageReference::utf16()
{
    QRandomGenerator g(16);
    for (int i = 0; i < nCas; ++i) {
        Huit t = Hasard(g);
        // Surrogates a quarter of the time in each of the first two units.
        if (g.bounded(2) == 0)
            t[1] = static_cast<std::uint8_t>(0xD8 | (t[1] & 0x07));
        if (g.bounded(2) == 0)
            t[3] = static_cast<std::uint8_t>(0xD8 | (t[3] & 0x07));
        for (const Boutisme o : {Boutisme::Petit, Boutisme::Gros}) {
            const auto unite = [&](int i) {
                return o == Boutisme::Petit ? qFromLittleEndian<char16_t>(t.data() + 2 * i)
                                            : qFromBigEndian<char16_t>(t.data() + 2 * i);
            };
            const char16_t u[2] = {unite(0), unite(1)};
            const QString s = Decode(Interpretation::CarUtf16, t, o);
            // Qt's conversion: a pair is one code point, a lone surrogate is replaced.
            const QList<uint> ucs4 = QString(reinterpret_cast<const QChar*>(u), 2).toUcs4();
            if (ucs4.size() == 1)
                QCOMPARE(CaractereLu(s), (std::pair<char32_t, int>{ucs4[0], 4}));
            else if (QChar::isSurrogate(u[0]))
                QCOMPARE(s, QStringLiteral("substitut isolé (U+%1)").arg(QString::number(u[0], 16).toUpper()));
            else
                QCOMPARE(CaractereLu(s), (std::pair<char32_t, int>{u[0], 2}));
        }
    }
}

QTEST_GUILESS_MAIN(TestDecodageReference)
#include "test_decodage_reference.moc"
