#include "document/ValeursHexa.h"

#include <QTest>

class TestValeurs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hexaEnLong_data();
    void hexaEnLong();
    void hexaFixe_data();
    void hexaFixe();
    void donneCar_tousLesOctets();
    void estHexa_data();
    void estHexa();
    void libellePage_data();
    void libellePage();
    void pageDeTexteQuelconque();
    void pageDeCode_allerRetour();
};

void TestValeurs::hexaEnLong_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("attendu");
    QTest::newRow("vide") << "" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("FF") << "FF" << 255;
    QTest::newRow("00FF") << "00FF" << 255;
    QTest::newRow("7FFFFFFF") << "7FFFFFFF" << 2147483647;
    QTest::newRow("80000000") << "80000000" << -1;
    QTest::newRow("FFFFFFFF") << "FFFFFFFF" << -1;
    QTest::newRow("100000000") << "100000000" << -1;
    QTest::newRow("minuscules") << "ff" << 0;
    QTest::newRow("1G") << "1G" << 16;
    QTest::newRow("G1") << "G1" << 1;
    QTest::newRow("zeros devant") << "000000000001" << 1;
    QTest::newRow("256 chiffres") << QString(255, u'0') + u'1' << 1;
    QTest::newRow("257 chiffres") << QString(256, u'0') + u'1' << -1;
}

void TestValeurs::hexaEnLong()
{
    QFETCH(QString, texte);
    QFETCH(int, attendu);
    QCOMPARE(HexaEnLong(texte), attendu);
}

void TestValeurs::hexaFixe_data()
{
    QTest::addColumn<int>("valeur");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("0/8") << 0 << 8 << "00000000";
    QTest::newRow("4096/8") << 4096 << 8 << "00001000";
    QTest::newRow("10/2") << 10 << 2 << "0A";
    QTest::newRow("255/2") << 255 << 2 << "FF";
    QTest::newRow("max/8") << 2147483647 << 8 << "7FFFFFFF";
}

void TestValeurs::hexaFixe()
{
    QFETCH(int, valeur);
    QFETCH(int, largeur);
    QFETCH(QString, attendu);
    QCOMPARE(HexaFixe(valeur, largeur), attendu);
}

void TestValeurs::donneCar_tousLesOctets()
{
    // Windows-1252 decoded by Qt's own codec where it has one; the five unassigned
    // positions are the control characters of the same code.
    for (int b = 0; b < 256; ++b) {
        const bool bPoint = b < 32 || (b >= 127 && b <= 144) || (b >= 147 && b <= 160);
        const QString sCar = DonneCar(static_cast<std::uint8_t>(b));
        QCOMPARE(sCar.size(), 1);
        if (bPoint) {
            QCOMPARE(sCar, QStringLiteral("."));
            continue;
        }
        QCOMPARE(CarAffiche(static_cast<std::uint8_t>(b)), sCar.front());
        QCOMPARE(CodeDuCar(sCar.front()), b);
        QCOMPARE(HexaOctet(static_cast<std::uint8_t>(b)), HexaFixe(b, 2));
    }
    QCOMPARE(DonneCar(32), QStringLiteral(" "));
    QCOMPARE(DonneCar(126), QStringLiteral("~"));
    QCOMPARE(DonneCar(145), QString(QChar(0x2018)));
    QCOMPARE(DonneCar(146), QString(QChar(0x2019)));
    QCOMPARE(DonneCar(161), QString(QChar(0x00A1)));
    QCOMPARE(DonneCar(255), QString(QChar(0x00FF)));
    QCOMPARE(CarDuCode(0x80), QChar(0x20AC));
    QCOMPARE(CarDuCode(0x9F), QChar(0x0178));
    for (const int indefini : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(CarDuCode(static_cast<std::uint8_t>(indefini)), QChar(indefini));
}

void TestValeurs::estHexa_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("attendu");
    QTest::newRow("0A9F") << "0A9F" << true;
    QTest::newRow("G") << "G" << false;
    QTest::newRow("deux-points") << ":" << false;
    QTest::newRow("arobase") << "@" << false;
    QTest::newRow("minuscules") << "0a" << false;
    QTest::newRow("blanc") << " 1" << false;
    QTest::newRow("hors page de code") << QString(QChar(0x0100)) << false;
}

void TestValeurs::estHexa()
{
    QFETCH(QString, texte);
    QFETCH(bool, attendu);
    QCOMPARE(EstHexa(texte), attendu);
}

void TestValeurs::libellePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("0") << 0 << "00000000" + QString(20, u' ') + "0";
    QTest::newRow("2") << 2 << "00000200" + QString(20, u' ') + "2";
    QTest::newRow("100") << 100 << "00006400" + QString(20, u' ') + "100";
    QTest::newRow("derniere") << 8388607 << "7FFFFF00" + QString(20, u' ') + "8388607";
}

void TestValeurs::libellePage()
{
    QFETCH(int, page);
    QFETCH(QString, attendu);
    const QString sLibelle = LibellePage(page * 256, page);
    QCOMPARE(sLibelle, attendu);
    QCOMPARE(NumeroPage(sLibelle), page);
}

void TestValeurs::pageDeTexteQuelconque()
{
    QCOMPARE(NumeroPage(QString()), -1);
    QCOMPARE(NumeroPage(QStringLiteral("00000000")), -1);
}

void TestValeurs::pageDeCode_allerRetour()
{
    for (int code = 0; code < 256; ++code)
        QCOMPARE(CodeDuCar(CarDuCode(static_cast<std::uint8_t>(code))), code);
    QCOMPARE(CodeDuCar(QChar(0x20AC)), 0x80);
    QCOMPARE(CodeDuCar(QChar(0x0100)), -1);
    QCOMPARE(CodeDuCar(QChar(0x4E2D)), -1);
}

QTEST_APPLESS_MAIN(TestValeurs)
#include "test_valeurs.moc"
