#include "find/Motif.h"

#include <QTest>

namespace {

// A pattern written as the tests read it: "4D" one byte, "??" any, "e/E" either case.
QString Ecrit(const Motif& motif)
{
    QStringList t;
    for (const PositionMotif& p : motif) {
        if (p.bJoker)
            t << QStringLiteral("??");
        else if (p.b == p.bAutre)
            t << QStringLiteral("%1").arg(p.b, 2, 16, QLatin1Char('0')).toUpper();
        else
            t << QStringLiteral("%1/%2").arg(p.b, 2, 16, QLatin1Char('0')).arg(p.bAutre, 2, 16, QLatin1Char('0')).toUpper();
    }
    return t.join(u' ');
}

} // namespace

class TestMotif : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hexa_data();
    void hexa();
    void texte_data();
    void texte();
};

void TestMotif::hexa_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("raison");
    QTest::newRow("espacé") << "4D 5A ?? 00" << "4D 5A ?? 00" << "";
    QTest::newRow("collé, minuscules") << "4d5a??00" << "4D 5A ?? 00" << "";
    QTest::newRow("blancs autour et doubles") << "  FF\t  01 " << "FF 01" << "";
    QTest::newRow("joker aux deux bouts") << "??41??" << "?? 41 ??" << "";
    QTest::newRow("jokers seuls") << "?? ??" << "?? ??" << "";
    QTest::newRow("chiffre non hexa") << "4D 4G" << "" << "Motif hexadécimal incorrect : « 4G ».";
    QTest::newRow("paire fautive dans un mot") << "4D5G00" << "" << "Motif hexadécimal incorrect : « 5G ».";
    QTest::newRow("chiffre sans sa paire") << "4D 5 00" << ""
                                           << "Motif hexadécimal incorrect : « 5 » a un nombre impair de chiffres.";
    QTest::newRow("mot impair") << "4D5" << "" << "Motif hexadécimal incorrect : « 4D5 » a un nombre impair de chiffres.";
    QTest::newRow("joker sans sa paire") << "41 ???" << ""
                                         << "Motif hexadécimal incorrect : « ??? » a un nombre impair de chiffres.";
    // A wrong character is named before the count of digits.
    QTest::newRow("mot impair et paire fautive") << "4G5" << "" << "Motif hexadécimal incorrect : « 4G ».";
    QTest::newRow("demi-joker") << "4?" << "" << "Motif hexadécimal incorrect : « 4? ».";
    QTest::newRow("chiffre pleine chasse") << "４１" << "" << "Motif hexadécimal incorrect : « ４１ ».";
    QTest::newRow("préfixe 0x") << "0x41" << "" << "Motif hexadécimal incorrect : « 0x ».";
    QTest::newRow("vide") << "" << "" << "Motif vide.";
    QTest::newRow("blancs seuls") << "   " << "" << "Motif vide.";
}

void TestMotif::hexa()
{
    QFETCH(QString, saisie);
    QFETCH(QString, attendu);
    QFETCH(QString, raison);
    const LectureMotif lecture = LitMotifHexa(saisie);
    QCOMPARE(lecture.sRaison, raison);
    QCOMPARE(Ecrit(lecture.motif), attendu);
}

void TestMotif::texte_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<bool>("casse");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("raison");
    QTest::newRow("ascii, casse") << "Ab1" << true << "41 62 31" << "";
    QTest::newRow("ascii, sans casse") << "Ab1 " << false << "41/61 62/42 31 20" << "";
    QTest::newRow("accents de la page de code") << "éÉœŒÿŸšŽ" << false
                                                 << "E9/C9 C9/E9 9C/8C 8C/9C FF/9F 9F/FF 9A/8A 8E/9E" << "";
    QTest::newRow("accents, casse") << "éŸ" << true << "E9 9F" << "";
    // Letters whose other case lies outside the code page match only themselves.
    QTest::newRow("sans autre casse dans la page") << "ßµ×" << false << "DF B5 D7" << "";
    QTest::newRow("euro et guillemets") << "€«»" << false << "80 AB BB" << "";
    QTest::newRow("caractère hors page") << "aĀb" << false << ""
                                         << "Caractère absent de la page de code Windows-1252 : « Ā ».";
    QTest::newRow("hors du plan de base") << "a😀" << true << ""
                                          << "Caractère absent de la page de code Windows-1252 : « 😀 ».";
    QTest::newRow("vide") << "" << false << "" << "Motif vide.";
}

void TestMotif::texte()
{
    QFETCH(QString, saisie);
    QFETCH(bool, casse);
    QFETCH(QString, attendu);
    QFETCH(QString, raison);
    const LectureMotif lecture = LitMotifTexte(saisie, casse);
    QCOMPARE(lecture.sRaison, raison);
    QCOMPARE(Ecrit(lecture.motif), attendu);
}

QTEST_APPLESS_MAIN(TestMotif)
#include "test_motif.moc"
