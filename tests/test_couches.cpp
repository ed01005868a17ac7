#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

// The folders' includes point one way: platform/ at the bottom, document/ above it, the
// features above that, app/ on top; and no circle between folders, which would tie two
// features into one.
class TestCouches : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void includes_neMontentJamais();
    void dossiers_sansCercle();

private:
    // For each folder of the program's code, the folders its files include, and where.
    QMap<QString, QMap<QString, QString>> tLiens;
};

namespace {

// Not the program's code: what tests it, measures it, or packs it.
const QSet<QString> dicHorsCode{QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("tools"),
                                QStringLiteral("desktop"), QStringLiteral("scripts"), QStringLiteral("docs")};

int Etage(const QString& sDossier)
{
    if (sDossier == u"platform")
        return 0;
    if (sDossier == u"document")
        return 1;
    if (sDossier == u"app")
        return 3;
    return 2;
}

} // namespace

void TestCouches::initTestCase()
{
    const QDir racine(QStringLiteral(BYTELOUPE_SOURCES));
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([A-Za-z0-9_]+)/"));
    for (const QString& sDossier : racine.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (dicHorsCode.contains(sDossier) || sDossier.startsWith(u'.') || sDossier.startsWith(QStringLiteral("build")))
            continue;
        QDirIterator fichiers(racine.filePath(sDossier), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                              QDirIterator::Subdirectories);
        while (fichiers.hasNext()) {
            QFile f(fichiers.next());
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
            int nLigne = 0;
            while (!f.atEnd()) {
                ++nLigne;
                const QRegularExpressionMatch m = include.match(QString::fromUtf8(f.readLine()));
                if (m.hasMatch() && m.captured(1) != sDossier && !dicHorsCode.contains(m.captured(1)))
                    tLiens[sDossier].insert(m.captured(1),
                                            racine.relativeFilePath(f.fileName()) + u':' + QString::number(nLigne));
            }
        }
        tLiens[sDossier];
    }
    QVERIFY(tLiens.contains(QStringLiteral("document")));
}

void TestCouches::includes_neMontentJamais()
{
    QStringList tFautes;
    for (auto d = tLiens.cbegin(); d != tLiens.cend(); ++d)
        for (auto l = d.value().cbegin(); l != d.value().cend(); ++l)
            if (Etage(l.key()) > Etage(d.key()) || (Etage(d.key()) < 2 && Etage(l.key()) == Etage(d.key())))
                tFautes << l.value() + QStringLiteral(" : ") + d.key() + QStringLiteral(" inclut ") + l.key();
    QVERIFY2(tFautes.isEmpty(), qPrintable(tFautes.join(u'\n')));
}

void TestCouches::dossiers_sansCercle()
{
    // Depth first: a folder met again while its own descent is on the way is a circle.
    QMap<QString, int> tEtat; // 1 on the way, 2 done
    QStringList tChemin;
    QString sCercle;
    const std::function<bool(const QString&)> descend = [&](const QString& d) {
        tEtat[d] = 1;
        tChemin << d;
        for (auto l = tLiens[d].cbegin(); l != tLiens[d].cend(); ++l) {
            if (tEtat.value(l.key()) == 1) {
                sCercle = tChemin.mid(tChemin.indexOf(l.key())).join(QStringLiteral(" → ")) + QStringLiteral(" → ")
                    + l.key() + QStringLiteral(" (") + l.value() + u')';
                return false;
            }
            if (tEtat.value(l.key()) == 0 && !descend(l.key()))
                return false;
        }
        tChemin.removeLast();
        tEtat[d] = 2;
        return true;
    };
    for (const QString& d : tLiens.keys())
        if (tEtat.value(d) == 0)
            QVERIFY2(descend(d), qPrintable(sCercle));
}

QTEST_MAIN(TestCouches)
#include "test_couches.moc"
