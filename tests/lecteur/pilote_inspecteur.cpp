#include "app/Demarrage.h"
#include "app/Form1.h"
#include "inspect/Inspecteur.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

// The real window and its inspector, on the X display, for a screen reader's reading from
// outside: it opens a file of 1000 bytes counting up, shows its second page, makes the
// byte at 0x123 current and opens the inspector by its key, then says "pret". Orders then
// come one a line on standard input: "suivant" makes the next byte current ("suivant"
// once done), "fin" ends.

namespace {

void Dit(const char* sEtape)
{
    std::printf("%s\n", sEtape);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    PrepareApplication(application);
    QTemporaryDir dossier;
    const QString sChemin = dossier.filePath(QStringLiteral("document.bin"));
    if (!dossier.isValid() || !EcritFichier(sChemin, OctetsCroissants(1000)))
        return 2;
    PlateformeScriptee plateforme;
    Form1 form(plateforme.Interfaces());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 3;

    OuvreParLeMenu(form, plateforme, sChemin);
    form.cbo->setListIndex(1);
    CliqueCellule(form.grd, 3, 4);
    // The window key acts in the active window.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return 4;
    QTest::keyClick(form.grd, Qt::Key_I, Qt::ControlModifier);
    auto* inspecteur = form.findChild<Inspecteur*>();
    if (!inspecteur || !QTest::qWaitForWindowActive(inspecteur))
        return 5;

    QSocketNotifier ordres(0, QSocketNotifier::Read);
    QObject::connect(&ordres, &QSocketNotifier::activated, &form, [&] {
        std::string sOrdre;
        if (!std::getline(std::cin, sOrdre) || sOrdre == "fin") {
            ordres.setEnabled(false);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        } else if (sOrdre == "suivant") {
            form.MontreOffset(*form.OffsetCellule() + 1);
            Dit("suivant");
        }
    });
    Dit("pret");
    return QApplication::exec();
}
