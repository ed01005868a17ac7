#include "app/Demarrage.h"
#include "inspect/Inspecteur.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/lecteur/Scene.h"
#include "tests/support/Edition.h"

#include <QApplication>
#include <QTest>

// The real window and its inspector, on the X display, for a screen reader's reading from
// outside: it opens a file of 1000 bytes counting up, shows its second page, makes the
// byte at 0x123 current and opens the inspector by its key, then says "pret". Orders then
// come one a line on standard input: "suivant" makes the next byte current ("suivant"
// once done), "fin" ends.

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    PrepareApplication(application);
    Scene scene;
    if (const int nStatut = scene.Demarre())
        return nStatut;
    Form1& form = scene.form;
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

    return scene.Ecoute([&](const std::string& sOrdre) {
        if (sOrdre == "suivant") {
            form.MontreOffset(*form.OffsetCellule() + 1);
            Dit("suivant");
        }
    });
}
