#include "tests/support/Edition.h"

#include "app/Form1.h"
#include "platform/Grille.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QTest>

void OuvreParLeMenu(Form1& form, PlateformeScriptee& plateforme, const QString& sChemin)
{
    plateforme.fichiers.tReponses.push_back(sChemin);
    form.mnuOuvrir->trigger();
}

void CliqueCellule(Grille* grd, int ligne, int colonne)
{
    const QModelIndex i = grd->model()->index(ligne - 1, colonne);
    grd->scrollTo(i);
    QTest::mouseClick(grd->viewport(), Qt::LeftButton, {}, grd->visualRect(i).center());
}
