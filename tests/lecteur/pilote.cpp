#include "app/Demarrage.h"
#include "app/Form1.h"
#include "edit/Form2.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

// The real window, on the X display, for a screen reader's reading from outside: it opens
// a file of 1000 bytes counting up, shows its second page and changes the byte at 0x123
// (23) to 2A through the new-value dialog, types 7E over the next byte, selects back from
// 0x125 to 0x123 with Shift+Left, then says "pret". Orders then come one a line
// on standard input: "dialogue" opens the new-value dialog on that byte and leaves it open
// ("dialogue" again once it shows), "fin" closes everything and ends.

namespace {

void Dit(const char* sEtape)
{
    std::printf("%s\n", sEtape);
    std::fflush(stdout);
}

void OuvreDialogue(Form1& form)
{
    QTimer::singleShot(0, &form, [] {
        if (qobject_cast<Form2*>(QApplication::activeModalWidget()))
            Dit("dialogue");
    });
    form.mnuModifier->trigger();
}

// Ends at once, the changed byte unsaved: quit() would ask the window, whose
// unsaved-changes prompt would answer as a user who cancels.
void Termine()
{
    if (QWidget* dialogue = QApplication::activeModalWidget())
        dialogue->close();
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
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

    QSocketNotifier ordres(0, QSocketNotifier::Read);
    QObject::connect(&ordres, &QSocketNotifier::activated, &form, [&] {
        std::string sOrdre;
        if (!std::getline(std::cin, sOrdre) || sOrdre == "fin") {
            ordres.setEnabled(false);
            Termine();
        } else if (sOrdre == "dialogue") {
            OuvreDialogue(form);
        }
    });
    Dit("pret");
    return QApplication::exec();
}
