#include "tests/lecteur/Scene.h"

#include "tests/support/Edition.h"
#include "tests/support/Fichiers.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <iostream>

void Dit(const char* sEtape)
{
    std::printf("%s\n", sEtape);
    std::fflush(stdout);
}

namespace {

// Ends at once, a changed byte unsaved: quit() would ask the window, whose
// unsaved-changes prompt would answer as a user who cancels.
void Termine()
{
    if (QWidget* dialogue = QApplication::activeModalWidget())
        dialogue->close();
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

} // namespace

Scene::Scene()
    : sChemin(dossier.filePath(QStringLiteral("document.bin"))),
      form(plateforme.Interfaces())
{
}

int Scene::Demarre()
{
    if (!dossier.isValid() || !EcritFichier(sChemin, OctetsCroissants(1000)))
        return 2;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 3;
    OuvreParLeMenu(form, plateforme, sChemin);
    return 0;
}

int Scene::Ecoute(std::function<void(const std::string&)> surOrdre)
{
    QSocketNotifier ordres(0, QSocketNotifier::Read);
    QObject::connect(&ordres, &QSocketNotifier::activated, &form, [&] {
        std::string sOrdre;
        if (!std::getline(std::cin, sOrdre) || sOrdre == "fin") {
            ordres.setEnabled(false);
            Termine();
        } else {
            surOrdre(sOrdre);
        }
    });
    Dit("pret");
    return QApplication::exec();
}
