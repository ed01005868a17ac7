#include "app/Demarrage.h"
#include "edit/Form2.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/lecteur/Scene.h"
#include "tests/support/Edition.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

// The real window, on the X display, for a screen reader's reading from outside: it opens
// a file of 1000 bytes counting up, shows its second page and changes the byte at 0x123
// (23) to 2A through the new-value dialog, types 7E over the next byte, selects back from
// 0x125 to 0x123 with Shift+Left, then says "pret". Orders then come one a line
// on standard input: "dialogue" opens the new-value dialog on that byte and leaves it open
// ("dialogue" again once it shows), "fin" closes everything and ends.

namespace {

void OuvreDialogue(Form1& form)
{
    QTimer::singleShot(0, &form, [] {
        if (qobject_cast<Form2*>(QApplication::activeModalWidget()))
            Dit("dialogue");
    });
    form.mnuModifier->trigger();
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
    form.cbo->setListIndex(1);
    CliqueCellule(form.grd, 3, 4);
    PiloteForm2 pilote;
    pilote.Arme([](Form2& d) { d.cboHex->setText(QStringLiteral("2A")); });
    form.mnuModifier->trigger();
    if (!form.doc.bModifie())
        return 4;
    CliqueCellule(form.grd, 3, 5);
    QTest::keyClicks(form.grd, QStringLiteral("7e"));
    QTest::keyClick(form.grd, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(form.grd, Qt::Key_Left, Qt::ShiftModifier);
    if (form.doc.tOctets[0x124] != 0x7E || !form.PlageSelection() || form.PlageSelection()->n != 3)
        return 5;

    return scene.Ecoute([&](const std::string& sOrdre) {
        if (sOrdre == "dialogue")
            OuvreDialogue(form);
    });
}
