#include "tests/endurance/Session.h"

#include "tests/support/Fichiers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <numeric>

#include <sys/stat.h>

// The session's loop: the seed, the folder's files, the draw of each gesture, the report.
//
// The default session is always the same, so a run that fails fails again. BYTELOUPE_GRAINE
// plays another session or replays one (the seed is printed at the start and on failure);
// BYTELOUPE_ACTIONS sets the number of gestures.

namespace {

constexpr int nGestesParDefaut = 5000;
constexpr quint64 nGraineParDefaut = 20261222;

QtMessageHandler gestionnaireQt = nullptr;

// The offscreen platform says so for every drop-down that opens: thousands of lines.
void TaitLesLimitesDuPilote(QtMsgType type, const QMessageLogContext& contexte, const QString& s)
{
    if (type == QtWarningMsg && s.startsWith(QLatin1String("This plugin does not support")))
        return;
    gestionnaireQt(type, contexte, s);
}

} // namespace

void TestEndurance::initTestCase()
{
    gestionnaireQt = qInstallMessageHandler(TaitLesLimitesDuPilote);
}

void TestEndurance::session()
{
    bool bLu = false;
    const QString sGraine = qEnvironmentVariable("BYTELOUPE_GRAINE");
    graine = sGraine.isEmpty() ? nGraineParDefaut : sGraine.toULongLong(&bLu);
    QVERIFY2(sGraine.isEmpty() || bLu, "BYTELOUPE_GRAINE: un nombre entier positif");
    const QString sNombre = qEnvironmentVariable("BYTELOUPE_ACTIONS");
    const int nTotal = sNombre.isEmpty() ? nGestesParDefaut : sNombre.toInt(&bLu);
    QVERIFY2(sNombre.isEmpty() || (bLu && nTotal > 0), "BYTELOUPE_ACTIONS: un nombre de gestes");
    qInfo("graine %llu, %d gestes (BYTELOUPE_GRAINE=%llu pour rejouer)", graine, nTotal, graine);
    hasard.emplace(graine);
    QVERIFY(Prepare());

    QElapsedTimer duree;
    duree.start();
    for (int i = 0; i < nTotal; ++i) {
        sGeste.clear();
        attendu = Attendu();
        Geste();
        QCoreApplication::processEvents();
        Verifie();
        tHistorique << QStringLiteral("%1 %2").arg(i).arg(sGeste);
        if (tHistorique.size() > 12)
            tHistorique.removeFirst();
        if (!tEcarts.isEmpty()) {
            const QString sRapport =
                QStringLiteral("graine %1, geste %2 sur %3 ; rejouer avec BYTELOUPE_GRAINE=%1 "
                               "BYTELOUPE_ACTIONS=%4\nderniers gestes :\n  %5\nécarts :\n  %6")
                    .arg(graine)
                    .arg(i)
                    .arg(nTotal)
                    .arg(i + 1)
                    .arg(tHistorique.join(QStringLiteral("\n  ")), tEcarts.mid(0, 12).join(QStringLiteral("\n  ")));
            QFAIL(qPrintable(sRapport));
        }
    }
    QStringList tCompte;
    for (const auto& [sNom, n] : nComptes)
        tCompte << QStringLiteral("%1 %2").arg(sNom).arg(n);
    qInfo("%d gestes en %lld ms : %s", nTotal, duree.elapsed(), qPrintable(tCompte.join(QStringLiteral(", "))));
}

bool TestEndurance::Prepare()
{
    if (!dossier.isValid())
        return false;
    const struct
    {
        const char* nom;
        int nTaille;
    } tTailles[] = {{"vide.bin", 0}, {"un", 1},        {"f255.tar.gz", 255}, {"f256.dat", 256},
                    {"f.257", 257},   {".mille", 1000}, {"grand.bin", 70000}};
    for (const auto& f : tTailles) {
        const QString sChemin = dossier.filePath(QString::fromLatin1(f.nom));
        disque[sChemin].nTailleInitiale = f.nTaille;
        tFixtures.push_back(sChemin);
        tOuvrables.push_back(sChemin);
        Remplit(sChemin);
    }
    // Never written: it stays missing.
    tOuvrables.push_back(dossier.filePath(QStringLiteral("absent.bin")));
    sCopie = dossier.filePath(QStringLiteral("copie.out"));
    tOuvrables.push_back(sCopie);
    sProtege = dossier.filePath(QStringLiteral("protege.bin"));
    FichierDisque& protege = disque[sProtege];
    protege = {true, OctetsAuHasard(300), true, -1};
    if (!EcritFichier(sProtege, protege.contenu) || ::chmod(QFile::encodeName(sProtege).constData(), 0444) != 0)
        return false;
    tOuvrables.push_back(sProtege);
    plateforme = std::make_unique<PlateformeScriptee>();
    CreeFenetre();
    return QTest::qWaitForWindowExposed(form.get());
}

void TestEndurance::CreeFenetre()
{
    form = std::make_unique<Form1>(plateforme->Interfaces());
    form->show();
    m = Modele();
}

QByteArray TestEndurance::OctetsAuHasard(int n)
{
    QByteArray octets(n, Qt::Uninitialized);
    for (char& b : octets)
        b = static_cast<char>(hasard->Entre(0, 255));
    return octets;
}

void TestEndurance::Geste()
{
    // The rows of Gestes.h, in their order: the draw walks them.
    static constexpr struct
    {
        int nPoids;
        void (TestEndurance::*geste)();
    } tGestes[] = {
#define BYTELOUPE_LIGNE_DE_GESTE(nPoids, nom) {nPoids, &TestEndurance::nom},
        BYTELOUPE_GESTES(BYTELOUPE_LIGNE_DE_GESTE)
#undef BYTELOUPE_LIGNE_DE_GESTE
    };
    static_assert(std::accumulate(std::begin(tGestes), std::end(tGestes), 0,
                                  [](int n, const auto& g) { return n + g.nPoids; })
                      == 100,
                  "the weights of Gestes.h are out of 100");
    // With no document most gestures find nothing to do: open one more often.
    int n = m.page < 0 && hasard->Pourcent(40) ? 0 : hasard->Entre(0, 99);
    for (const auto& g : tGestes) {
        if (n < g.nPoids) {
            (this->*g.geste)();
            return;
        }
        n -= g.nPoids;
    }
}

// The window active again, as after a dialog on a desktop: window keys reach it.
void TestEndurance::ActiveFenetre()
{
    // The offscreen platform leaves a closed drop-down the active window, which would
    // take the keys; a desktop gives them back to the main window.
    form->activateWindow();
    if (QApplication::activeWindow() != form.get())
        QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get()) || QApplication::activeWindow() != form.get())
        Ecart(QStringLiteral("la fenêtre n'est pas redevenue active"));
}

void TestEndurance::Commande(const char* nom)
{
    auto* entree = form->findChild<QAction*>(QLatin1String(nom));
    if (!entree) {
        Ecart(QStringLiteral("pas d'entrée ") + QLatin1String(nom));
        return;
    }
    entree->trigger();
}

void TestEndurance::Ecart(const QString& s)
{
    tEcarts << s;
}

QTEST_MAIN(TestEndurance)
