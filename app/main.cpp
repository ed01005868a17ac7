#include "app/Demarrage.h"
#include "app/Form1.h"
#include "platform/PlateformeQt.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (!AffichageDisponible()) {
        std::fputs("byteloupe : aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini), "
                   "la fenêtre ne peut pas s'ouvrir.\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    PrepareApplication(application);
    PlateformeQt plateforme;
    Form1 form(plateforme.Interfaces());
    form.show();
    return application.exec();
}
