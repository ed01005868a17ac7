#include "app/Demarrage.h"
#include "find/FormRecherche.h"
#include "platform/MenuGrille.h"
#include "tests/lecteur/Scene.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// The real window with its « Rechercher » dialog, for a screen reader's reading from
// outside: it opens a file of 1000 bytes counting up, opens the dialog through its entry
// of the grid's menu with « 41 42 » typed, then says "pret". Orders then come one a line
// on standard input: "suivant" clicks « Suivant » and says "cherche"; "fin" ends.

namespace {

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
    Scene scene;
    if (const int nStatut = scene.Demarre())
        return nStatut;
    Form1& form = scene.form;
    QAction* rechercher = Entree(form, "mnuGrilleRechercher");
    if (!rechercher)
        return 4;
    rechercher->trigger();
    auto* dialogue = form.findChild<FormRecherche*>();
    if (!dialogue || !QTest::qWaitForWindowExposed(dialogue))
        return 5;
    dialogue->txtMotif->setText(QStringLiteral("41 42"));

    return scene.Ecoute([&](const std::string& sOrdre) {
        if (sOrdre == "suivant") {
            dialogue->cmdSuivant->click();
            Dit("cherche");
        }
    });
}
