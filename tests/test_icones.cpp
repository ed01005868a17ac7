#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The build-time converter that makes the desktop icons from the window's XPMs.
class TestIcones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void png_data();
    void png();
    void ico();
    void entreesRefusees_data();
    void entreesRefusees();

private:
    static int Convertit(const QStringList& tArguments);
    static QString Xpm(int nTaille);
    static QImage EnArgb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }
    QTemporaryDir dossier;
};

int TestIcones::Convertit(const QStringList& tArguments)
{
    QProcess processus;
    processus.start(QStringLiteral(BYTELOUPE_ICONE), tArguments);
    if (!processus.waitForFinished() || processus.exitStatus() != QProcess::NormalExit)
        return -1;
    return processus.exitCode();
}

QString TestIcones::Xpm(int nTaille)
{
    return QStringLiteral(BYTELOUPE_SOURCES "/app/icones/byteloupe-%1.xpm").arg(nTaille);
}

void TestIcones::png_data()
{
    QTest::addColumn<int>("nTaille");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

void TestIcones::png()
{
    QFETCH(int, nTaille);
    const QString sSortie = dossier.filePath(QStringLiteral("icone-%1.png").arg(nTaille));
    QCOMPARE(Convertit({sSortie, Xpm(nTaille)}), 0);
    const QImage image(sSortie, "PNG");
    QCOMPARE(image.size(), QSize(nTaille, nTaille));
    QCOMPARE(EnArgb(image), EnArgb(QImage(Xpm(nTaille))));
}

void TestIcones::ico()
{
    const QString sSortie = dossier.filePath(QStringLiteral("icone.ico"));
    QCOMPARE(Convertit({sSortie, Xpm(16), Xpm(32)}), 0);
    QImageReader lecteur(sSortie, "ICO");
    QCOMPARE(lecteur.imageCount(), 2);
    for (const int nTaille : {16, 32}) {
        const QImage image = lecteur.read();
        QCOMPARE(image.size(), QSize(nTaille, nTaille));
        QCOMPARE(EnArgb(image), EnArgb(QImage(Xpm(nTaille))));
        lecteur.jumpToNextImage();
    }
}

void TestIcones::entreesRefusees_data()
{
    QTest::addColumn<QStringList>("tArguments");
    QTest::newRow("sans image") << QStringList{QStringLiteral("a.png")};
    QTest::newRow("image absente") << QStringList{QStringLiteral("a.png"), QStringLiteral("absente.xpm")};
    QTest::newRow("deux images en png") << QStringList{QStringLiteral("a.png"), Xpm(16), Xpm(32)};
    QTest::newRow("format inconnu") << QStringList{QStringLiteral("a.bmp"), Xpm(16)};
}

void TestIcones::entreesRefusees()
{
    QFETCH(QStringList, tArguments);
    tArguments[0] = dossier.filePath(tArguments[0]);
    QCOMPARE(Convertit(tArguments), 1);
    QVERIFY(!QFile::exists(tArguments[0]));
}

QTEST_MAIN(TestIcones)
#include "test_icones.moc"
