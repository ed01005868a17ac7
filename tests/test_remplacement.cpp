/*
 * Checks on small literal byte vectors what sits beneath the replace dialog: reading a typed
 * replacement, applying it, testing whether selected bytes are a match, and wording the counts.
 * One table drives the reading test, which picks the hexadecimal or the text reader row by row and
 * compares the reason, the positions and Lu(). The tests share no state and need no order between
 * them.
 */
#include "find/Motif.h"
#include "find/Recherche.h"
#include "find/Remplacement.h"

#include <QTest>

#include <vector>

// Replacements read in the pattern's modes and applied to a match, on plain spans.

namespace {

using Octets = std::vector<std::uint8_t>;

// A replacement written as the tests read it: "4D" a byte, "??" the byte kept.
QString Ecrit(const Remplacement& remplacement)
{
    QStringList t;
    for (const PositionRemplacement& p : remplacement)
        t << (p.bGarde ? QStringLiteral("??") : QStringLiteral("%1").arg(p.b, 2, 16, QLatin1Char('0')).toUpper());
    return t.join(u' ');
}

} // namespace

class TestRemplacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lecture_data();
    void lecture();
    void remplace();
    void estOccurrence();
    void messages();
};

void TestRemplacement::lecture_data()
{
    // longueur is the length of the pattern that the replacement must equal. A refused row expects
    // an empty attendu and its reason, an accepted one an empty reason.
    QTest::addColumn<bool>("hexa");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("raison");
    QTest::newRow("hexa") << true << "4d 5A ?? 00" << 4 << "4D 5A ?? 00" << "";
    QTest::newRow("hexa collé") << true << "??41" << 2 << "?? 41" << "";
    // In text mode ? is the character 3F and not a kept byte, and é is the single byte E9.
    QTest::newRow("texte tel que tapé") << false << "Aé?" << 3 << "41 E9 3F" << "";
    QTest::newRow("texte de blancs") << false << "  " << 2 << "20 20" << "";
    QTest::newRow("trop court") << true << "41 42" << 3 << ""
                                << "Le remplacement (2 octets) n'a pas la longueur du motif (3 octets).";
    QTest::newRow("trop long") << false << "abcd" << 1 << ""
                               << "Le remplacement (4 octets) n'a pas la longueur du motif (1 octet).";
    // A blank counts for nothing in hexadecimal, while the two blanks typed as text above are two
    // bytes.
    QTest::newRow("vide") << true << " " << 2 << "" << "Le remplacement (0 octet) n'a pas la longueur du motif (2 octets).";
    QTest::newRow("texte vide") << false << "" << 1 << "" << "Le remplacement (0 octet) n'a pas la longueur du motif (1 octet).";
    QTest::newRow("longueur en milliers") << true << "41" << 1000 << ""
                                          << "Le remplacement (1 octet) n'a pas la longueur du motif (1\u202F000 octets).";
    QTest::newRow("chiffre fautif") << true << "4G" << 1 << "" << "Remplacement hexadécimal incorrect : « 4G ».";
    QTest::newRow("chiffres impairs") << true << "414" << 2 << ""
                                      << "Remplacement hexadécimal incorrect : « 414 » a un nombre impair de chiffres.";
    // Two characters for a length of 2, so that the length cannot be the reason for the refusal.
    QTest::newRow("caractère hors page") << false << "aĀ" << 2 << ""
                                         << "Caractère absent de la page de code Windows-1252 : « Ā ».";
}

void TestRemplacement::lecture()
{
    QFETCH(bool, hexa);
    QFETCH(QString, saisie);
    QFETCH(int, longueur);
    QFETCH(QString, attendu);
    QFETCH(QString, raison);
    const LectureRemplacement lecture = hexa ? LitRemplacementHexa(saisie, std::size_t(longueur))
                                             : LitRemplacementTexte(saisie, std::size_t(longueur));
    QCOMPARE(lecture.sRaison, raison);
    QCOMPARE(Ecrit(lecture.remplacement), attendu);
    QCOMPARE(lecture.Lu(), raison.isEmpty());
}

void TestRemplacement::remplace()
{
    Octets octets{0x10, 0x20, 0x30, 0x40};
    // Positions 0 and 2 keep 10 and 30; positions 1 and 3 take AA and BB.
    Remplace(LitRemplacementHexa(QStringLiteral("?? AA ?? BB"), 4).remplacement, octets);
    QCOMPARE(octets, (Octets{0x10, 0xAA, 0x30, 0xBB}));
}

void TestRemplacement::estOccurrence()
{
    // With false the case is ignored: the pattern aB accepts the bytes Ab.
    const Motif motif = LitMotifTexte(QStringLiteral("aB"), false).motif;
    QVERIFY(EstOccurrence(motif, Octets{'A', 'b'}));
    QVERIFY(!EstOccurrence(motif, Octets{'A', 'c'}));
    // A selection of another length is not a match, whatever it begins with.
    QVERIFY(!EstOccurrence(motif, Octets{'a', 'b', 'c'}));
    QVERIFY(!EstOccurrence(motif, Octets{'a'}));
}

void TestRemplacement::messages()
{
    // None, one and several each have their own wording; thousands are parted by the narrow
    // no-break space U+202F.
    QCOMPARE(MessageRemplacees(0), QStringLiteral("Aucune occurrence."));
    QCOMPARE(MessageRemplacees(1), QStringLiteral("1 occurrence remplacée."));
    QCOMPARE(MessageRemplacees(4197726), QStringLiteral("4\u202F197\u202F726 occurrences remplacées."));
    QCOMPARE(MessageCompte(4197726), QStringLiteral("4\u202F197\u202F726 occurrences"));
}

QTEST_APPLESS_MAIN(TestRemplacement)
#include "test_remplacement.moc"
