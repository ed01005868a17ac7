/*
 * Checks the three written forms of a run of bytes (hexadecimal pairs, text and a C array) and the
 * reader that turns hexadecimal text back into bytes. Tables of fixed cases pin down the exact
 * output and what is accepted or refused. Then random texts are given both to the reader and to a
 * slow, plain reference written here, and random bytes are written and read back. The reader
 * answers with an optional, and a text without a single byte counts as refused, not as an empty
 * result.
 */
#include "document/ValeursHexa.h"
#include "edit/FormatsPressePapiers.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using Octets = std::vector<std::uint8_t>;
// Makes the vector known to Qt's meta-type system, through which QTest stores and fetches the
// values of a data column.
Q_DECLARE_METATYPE(Octets)

// The clipboard's forms of bytes, written and read back, on plain spans.
class TestPressePapiers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ecriture_data();
    void ecriture();
    void texte_tousLesOctets();
    void tableauC_seizeParLigne();
    void lecture_data();
    void lecture();
    void lecture_contreUneReferenceNaive();
};

void TestPressePapiers::ecriture_data()
{
    QTest::addColumn<Octets>("octets");
    QTest::addColumn<QString>("hexa");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("c");
    // No bytes give an empty text in the first two forms, but the C array keeps its braces.
    QTest::newRow("aucun") << Octets{} << "" << "" << "{ }";
    QTest::newRow("un") << Octets{0x4F} << "4F" << "O" << "{ 0x4F }";
    QTest::newRow("trois") << Octets{0x4F, 0x6B, 0x00} << "4F 6B 00" << "Ok." << "{ 0x4F, 0x6B, 0x00 }";
    // Tab, line feed and carriage return stay; 80 is the euro sign, 81 unassigned (its
    // control, as the code page maps it).
    QTest::newRow("blancs et 1252") << Octets{0x0A, 0x09, 0x0D, 0x80, 0x81, 0xFF} << "0A 09 0D 80 81 FF"
                                    << QStringLiteral("\n\t\r\u20AC\u0081\u00FF")
                                    << "{ 0x0A, 0x09, 0x0D, 0x80, 0x81, 0xFF }";
    // Both edges of the control range: 1F becomes a point while 20 stays a space, and 7E stays a
    // tilde while 7F becomes a point.
    QTest::newRow("controles en points") << Octets{0x00, 0x1B, 0x08, 0x0B, 0x0C, 0x1F, 0x20, 0x7E, 0x7F}
                                         << "00 1B 08 0B 0C 1F 20 7E 7F" << "...... ~."
                                         << "{ 0x00, 0x1B, 0x08, 0x0B, 0x0C, 0x1F, 0x20, 0x7E, 0x7F }";
}

void TestPressePapiers::ecriture()
{
    QFETCH(Octets, octets);
    QFETCH(QString, hexa);
    QFETCH(QString, texte);
    QFETCH(QString, c);
    QCOMPARE(QString::fromLatin1(EnPairesHexa(octets)), hexa);
    QCOMPARE(EnTexte(octets), texte);
    QCOMPARE(QString::fromLatin1(EnTableauC(octets)), c);
}

void TestPressePapiers::texte_tousLesOctets()
{
    // Every byte gives one character: a point for a control code, else the code page's.
    Octets octets(256);
    for (std::size_t i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<std::uint8_t>(i);
    const QString s = EnTexte(octets);
    QCOMPARE(s.size(), 256);
    for (int b = 0; b < 256; ++b) {
        // Tab (9), line feed (10) and carriage return (13) are the control codes below 32 that are
        // kept as they are.
        const bool bControle = (b < 32 && b != 9 && b != 10 && b != 13) || b == 127;
        QCOMPARE(s[b], bControle ? QChar(u'.') : CarDuCode(std::uint8_t(b)));
    }
}

// 33 bytes are two full lines and one byte over. A broken line ends with its comma and no space,
// the next is indented by two spaces, and the closing brace comes on the last line.
void TestPressePapiers::tableauC_seizeParLigne()
{
    Octets octets(33);
    for (std::size_t i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<std::uint8_t>(i);
    const QStringList tLignes = QString::fromLatin1(EnTableauC(octets)).split(u'\n');
    QCOMPARE(tLignes.size(), 3);
    QCOMPARE(tLignes[0], QStringLiteral("{ 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, "
                                        "0x0C, 0x0D, 0x0E, 0x0F,"));
    QVERIFY(tLignes[1].startsWith(QStringLiteral("  0x10, ")));
    QVERIFY(tLignes[1].endsWith(QStringLiteral("0x1F,")));
    QCOMPARE(tLignes[2], QStringLiteral("  0x20 }"));
}

// A lone digit is accepted after a prefix ("0xF" is 0F) but refused without one ("4F 6 00"). The
// prefix 0X may be in capitals, \X may not. For refused texts the last column is a filler that
// lecture() does not compare.
void TestPressePapiers::lecture_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("lu");
    QTest::addColumn<Octets>("octets");
    const Octets ok{0x4F, 0x6B, 0x00};
    QTest::newRow("paires") << "4F 6B 00" << true << ok;
    QTest::newRow("minuscules collees") << "4f6b00" << true << ok;
    QTest::newRow("lignes et tabulations") << "\t4F\r\n6B\n00\n" << true << ok;
    QTest::newRow("virgules") << "4F,6B, 00," << true << ok;
    QTest::newRow("0x") << "0x4F 0X6b 0x0" << true << ok;
    QTest::newRow("\\x colles") << "\\x4F\\x6B\\x00" << true << ok;
    QTest::newRow("tableau C") << "{ 0x4F, 0x6B,\n  0x00 }" << true << ok;
    QTest::newRow("un chiffre apres 0x") << "0xF" << true << Octets{0x0F};
    QTest::newRow("vide") << "" << false << Octets{};
    QTest::newRow("blancs seuls") << " \n, " << false << Octets{};
    QTest::newRow("chiffre impair") << "4F6" << false << Octets{};
    QTest::newRow("chiffre seul") << "4F 6 00" << false << Octets{};
    QTest::newRow("lettre hors hexa") << "4G" << false << Octets{};
    QTest::newRow("0x sans chiffre") << "0x 4F" << false << Octets{};
    QTest::newRow("\\X majuscule") << "\\X4F" << false << Octets{};
    QTest::newRow("point-virgule") << "4F;6B" << false << Octets{};
    QTest::newRow("texte") << "Bonjour" << false << Octets{};
    QTest::newRow("accolade seule") << "{ 4F" << false << Octets{};
    // U+FF14 is the full-width digit four, a digit to Unicode but not a hexadecimal one here.
    QTest::newRow("chiffre pleine chasse") << QStringLiteral("\uFF14F") << false << Octets{};
}

void TestPressePapiers::lecture()
{
    QFETCH(QString, texte);
    QFETCH(bool, lu);
    QFETCH(Octets, octets);
    const std::optional<Octets> resultat = LitHexa(texte);
    QCOMPARE(resultat.has_value(), lu);
    // The value is read only when one is expected; the comparison above has already stopped the
    // test if it is absent.
    if (lu)
        QCOMPARE(*resultat, octets);
}

namespace {

// The reading as a user would explain it: cut at blanks and commas, then each piece is
// either a prefix and one or two digits, or pairs of digits; prefixes may follow each
// other within a piece.
std::optional<Octets> LectureNaive(const QString& s)
{
    Octets t;
    // Trimmed first, so that blanks around the braces do not hide them. They are removed only as a
    // pair: in "{ 4F" the brace stays, becomes a piece of its own and is refused below.
    QString sCorps = s.trimmed();
    if (sCorps.startsWith(u'{') && sCorps.endsWith(u'}'))
        sCorps = sCorps.mid(1, sCorps.size() - 2);
    for (QString sMorceau : sCorps.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        // Takes two digits when it can. "0X7" followed by "4F" makes "0X74F", read as 74 with "F"
        // left over, and a single digit without a prefix refuses the whole text.
        const QRegularExpression rePrefixe(QStringLiteral("^(?:0[xX]|\\\\x)([0-9A-Fa-f]{1,2})"));
        const QRegularExpression rePaire(QStringLiteral("^([0-9A-Fa-f]{2})"));
        while (!sMorceau.isEmpty()) {
            QRegularExpressionMatch m = rePrefixe.match(sMorceau);
            if (!m.hasMatch())
                m = rePaire.match(sMorceau);
            if (!m.hasMatch())
                return std::nullopt;
            t.push_back(static_cast<std::uint8_t>(m.captured(1).toInt(nullptr, 16)));
            // Removes the whole match, prefix included. A match is at least two characters long,
            // so the loop always ends.
            sMorceau.remove(0, m.capturedLength(0));
        }
    }
    if (t.empty())
        return std::nullopt;
    return t;
}

} // namespace

void TestPressePapiers::lecture_contreUneReferenceNaive()
{
    // Texts made of the pieces that matter, in random order: the two readings agree, and
    // the written forms of random bytes read back as those bytes.
    static const QStringList tPieces = {QStringLiteral("4F"), QStringLiteral("a0"), QStringLiteral("0x"),
                                        QStringLiteral("\\x"), QStringLiteral("0X7"), QStringLiteral(" "),
                                        QStringLiteral(","), QStringLiteral("\n"), QStringLiteral("F"),
                                        QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("g"),
                                        QStringLiteral("00"), QStringLiteral("\\X")};
    // The seed is fixed, so each run draws the same texts and a failure can be reproduced.
    QRandomGenerator alea(2112);
    for (int essai = 0; essai < 20000; ++essai) {
        QString s;
        // From 0 to 7 pieces, so the empty text is tried too.
        const int n = alea.bounded(8);
        for (int i = 0; i < n; ++i)
            s += tPieces[alea.bounded(tPieces.size())];
        QCOMPARE(LitHexa(s), LectureNaive(s));
        // From 1 to 39 bytes. Zero is left out because its written form would be refused on
        // reading, and lengths above 16 make the C array break into lines that must also read
        // back.
        Octets octets(alea.bounded(1, 40));
        for (std::uint8_t& b : octets)
            b = static_cast<std::uint8_t>(alea.bounded(256));
        QCOMPARE(LitHexa(QString::fromLatin1(EnPairesHexa(octets))), std::optional<Octets>(octets));
        QCOMPARE(LitHexa(QString::fromLatin1(EnTableauC(octets))), std::optional<Octets>(octets));
    }
}

// No widget is used here, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestPressePapiers)
#include "test_pressepapiers.moc"
