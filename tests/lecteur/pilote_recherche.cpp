#include "app/Demarrage.h"
#include "app/Form1.h"
#include "find/FormRecherche.h"
#include "platform/MenuGrille.h"
#include "tests/support/Edition.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

// The real window with its « Rechercher » dialog, for a screen reader's reading from
// outside: it opens a file of 1000 bytes counting up, opens the dialog through its entry
// of the grid's menu with « 41 42 » typed, then says "pret". Orders then come one a line
// on standard input: "suivant" clicks « Suivant » and says "cherche"; "fin" ends.

namespace {

void Dit(const char* sEtape)
{
    std::printf("%s\n", sEtape);
    std::fflush(stdout);
}

QAction* Entree(Form1& form, const char* nom)
{
    for (QAction* a : form.mnuGrille->Menu()->actions()) {
        if (a->objectName() == QLatin1String(nom))
            return a;
    }
    return nullptr;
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
    QAction* rechercher = Entree(form, "mnuGrilleRechercher");
    if (!rechercher)
        return 4;
    rechercher->trigger();
    auto* dialogue = form.findChild<FormRecherche*>();
    if (!dialogue || !QTest::qWaitForWindowExposed(dialogue))
        return 5;
    dialogue->txtMotif->setText(QStringLiteral("41 42"));

    QSocketNotifier ordres(0, QSocketNotifier::Read);
    QObject::connect(&ordres, &QSocketNotifier::activated, &form, [&] {
        std::string sOrdre;
        if (!std::getline(std::cin, sOrdre) || sOrdre == "fin") {
            ordres.setEnabled(false);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        } else if (sOrdre == "suivant") {
            dialogue->cmdSuivant->click();
            Dit("cherche");
        }
    });
    Dit("pret");
    return QApplication::exec();
}
