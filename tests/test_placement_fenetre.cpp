#include "app/Form1.h"
#include "find/FormRecherche.h"
#include "inspect/Inspecteur.h"
#include "platform/Centrage.h"
#include "platform/Grille.h"
#include "platform/MenuGrille.h"
#include "tests/support/Fenetre.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <vector>

// Where « Rechercher » and « Inspecteur » open, through the real window, on offscreen
// screens of several sizes: beside the main window where the screen has room, else
// where they hide the least of its grid.

namespace {

// Three screens side by side: a wide one, where a window fits beside the main one; a
// narrow and tall one, where it fits only below; one the size of a netbook's, where it
// fits nowhere.
constexpr char sEcrans[] = R"({"screens": [
    {"name": "large", "x": 0, "y": 0, "width": 1920, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "haut", "x": 1920, "y": 0, "width": 1024, "height": 1280, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "petit", "x": 2944, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})";

QRect RectGlobal(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

qint64 Aire(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

QWidget* OuvreOutil(Form1& form, bool bInspecteur)
{
    const char* nom = bInspecteur ? "mnuGrilleInspecteur" : "mnuGrilleRechercher";
    form.mnuGrille->Menu()->findChild<QAction*>(QLatin1String(nom))->trigger();
    return bInspecteur ? static_cast<QWidget*>(form.findChild<Inspecteur*>())
                       : static_cast<QWidget*>(form.findChild<FormRecherche*>());
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outils_aCoteOuSurLeMoinsDeGrille_data();
    void outils_aCoteOuSurLeMoinsDeGrille();
    void position_data();
    void position();
};

void TestPlacement::outils_aCoteOuSurLeMoinsDeGrille_data()
{
    QTest::addColumn<QString>("sEcran");
    QTest::addColumn<QPoint>("coin"); // the main window's from the screen's top-left; x < 0 from its right
    QTest::addColumn<bool>("bInspecteur"); // else the search
    QTest::addColumn<QString>("sPlace");
    for (const bool b : {true, false}) {
        const QByteArray sFenetre = b ? "inspecteur" : "recherche";
        QTest::newRow(sFenetre + ", à droite") << "large" << QPoint(40, 40) << b << "droite";
        QTest::newRow(sFenetre + ", à gauche") << "large" << QPoint(-40, 40) << b << "gauche";
        QTest::newRow(sFenetre + ", dessous") << "haut" << QPoint(120, 40) << b << "dessous";
        QTest::newRow(sFenetre + ", petit écran") << "petit" << QPoint(0, 0) << b << "coin";
    }
}

void TestPlacement::outils_aCoteOuSurLeMoinsDeGrille()
{
    QFETCH(QString, sEcran);
    QFETCH(QPoint, coin);
    QFETCH(bool, bInspecteur);
    QFETCH(QString, sPlace);
    const auto ecrans = QGuiApplication::screens();
    const auto ecran = std::find_if(ecrans.begin(), ecrans.end(), [&](QScreen* e) { return e->name() == sEcran; });
    QVERIFY(ecran != ecrans.end());
    const QRect zone = (*ecran)->availableGeometry();
    FenetreDeTest fenetre;
    Form1& form = fenetre.form;
    form.move(zone.topLeft()
              + (coin.x() < 0 ? QPoint(zone.width() - form.frameGeometry().width() + coin.x(), coin.y()) : coin));
    QTRY_COMPARE(form.screen(), *ecran);
    QWidget* outil = OuvreOutil(form, bInspecteur);
    QVERIFY(outil && outil->isVisible());
    const QRect place = outil->frameGeometry();
    const QRect principale = form.frameGeometry();
    const QRect grille = RectGlobal(form.grd);
    QVERIFY2(zone.contains(place), qPrintable(QStringLiteral("%1,%2").arg(place.x()).arg(place.y())));
    if (sPlace == QStringLiteral("droite"))
        QVERIFY(place.left() > principale.right() && place.top() == principale.top());
    else if (sPlace == QStringLiteral("gauche"))
        QVERIFY(place.right() < principale.left() && place.top() == principale.top());
    else if (sPlace == QStringLiteral("dessous"))
        QVERIFY(place.top() > principale.bottom() && place.left() == principale.left());
    if (sPlace != QStringLiteral("coin")) {
        QVERIFY(!place.intersects(principale));
        return;
    }
    // Nowhere beside: of every place of the screen, a step of 10 pixels apart, none hides
    // less of the grid; the screen's centre, where it once opened, hides more.
    const qint64 nCache = Aire(place & grille);
    for (int x = zone.left(); x + place.width() <= zone.right() + 1; x += 10)
        for (int y = zone.top(); y + place.height() <= zone.bottom() + 1; y += 10)
            QVERIFY(nCache <= Aire(QRect(QPoint(x, y), place.size()) & grille));
    QRect centre(QPoint(0, 0), place.size());
    centre.moveCenter(zone.center());
    QVERIFY(nCache < Aire(centre & grille));
}

void TestPlacement::position_data()
{
    // A 300 x 200 frame beside a 400 x 300 window whose grid is its lower 200 rows,
    // on a 1000 x 700 zone.
    QTest::addColumn<QRect>("voisine");
    QTest::addColumn<QPoint>("attendue");
    QTest::newRow("à droite, au niveau") << QRect(100, 100, 400, 300) << QPoint(508, 100);
    QTest::newRow("à droite, remontée au bas de l'écran") << QRect(100, 550, 400, 150) << QPoint(508, 500);
    QTest::newRow("à gauche") << QRect(600, 100, 400, 300) << QPoint(292, 100);
    QTest::newRow("dessous") << QRect(300, 0, 500, 300) << QPoint(300, 308);
    QTest::newRow("dessous, ramenée dans l'écran") << QRect(200, 0, 800, 300) << QPoint(200, 308);
}

void TestPlacement::position()
{
    QFETCH(QRect, voisine);
    QFETCH(QPoint, attendue);
    const QRect zone(0, 0, 1000, 700);
    QCOMPARE(PositionACote(QSize(300, 200), zone, voisine, voisine.adjusted(0, 100, 0, 0)), attendue);
}

int main(int argc, char** argv)
{
    // In the working folder, by a relative name: a drive's colon would end the platform's
    // option on Windows.
    QTemporaryFile ecrans(QStringLiteral("ecrans-XXXXXX.json"));
    if (!ecrans.open() || ecrans.write(sEcrans) < 0 || !ecrans.flush())
        return 1;
    // Closed, kept until the end: Windows lets no one else read a file held open.
    ecrans.close();
    // The last -platform given is the one taken: these screens, whatever the command line says.
    QByteArray sPlateforme = "offscreen:configfile=" + QFile::encodeName(ecrans.fileName());
    QByteArray sOption = "-platform";
    std::vector<char*> tArguments(argv, argv + argc);
    tArguments.push_back(sOption.data());
    tArguments.push_back(sPlateforme.data());
    int nArguments = static_cast<int>(tArguments.size());
    tArguments.push_back(nullptr);
    QApplication app(nArguments, tArguments.data());
    TestPlacement test;
    // The arguments that QApplication left, the platform's taken out.
    return QTest::qExec(&test, nArguments, tArguments.data());
}

#include "test_placement_fenetre.moc"
