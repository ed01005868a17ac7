#include "tests/support/OuvertureRecherche.h"

#include "app/Form1.h"
#include "find/FormRecherche.h"
#include "platform/Grille.h"

#include <QTest>

FormRecherche* OuvreLaRechercheParSaTouche(Form1& form)
{
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return nullptr;
    QTest::keyClick(form.grd, Qt::Key_F, Qt::ControlModifier);
    auto* d = form.findChild<FormRecherche*>();
    return d && d->isVisible() ? d : nullptr;
}
