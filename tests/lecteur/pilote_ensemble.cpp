#include "app/Demarrage.h"
#include "overview/VueEnsemble.h"
#include "platform/Grille.h"
#include "tests/lecteur/Scene.h"

#include <QApplication>
#include <QTest>

// The real window and its « Vue d'ensemble », on the X display, for a screen reader's
// reading from outside: it opens a file of 1000 bytes counting up (four blocks), makes the
// byte at 0x123 current, opens the overview by its key and waits for its map, then says
// "pret". Orders then come one a line on standard input: "suivant" shows the next block
// in the grid ("suivant" once done), "fin" ends.

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    PrepareApplication(application);
    Scene scene;
    if (const int nStatut = scene.Demarre())
        return nStatut;
    Form1& form = scene.form;
    form.MontreOffset(0x123);
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return 4;
    QTest::keyClick(form.grd, Qt::Key_M, Qt::ControlModifier);
    auto* vue = form.findChild<VueEnsemble*>();
    if (!vue || !QTest::qWaitForWindowActive(vue) || !QTest::qWaitFor([vue] { return vue->Carte() && !vue->Calcule(); }))
        return 5;

    return scene.Ecoute([&](const std::string& sOrdre) {
        if (sOrdre == "suivant") {
            form.MontreOffset(*form.OffsetCellule() + 256);
            Dit("suivant");
        }
    });
}
