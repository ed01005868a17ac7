// Takes the README's picture of the main window with a file open: the file is picked
// through the scripted file choice, as a user would pick it in the dialog, and the
// picture is what the screen shows of the window.
//   byteloupe_capture IMAGE.png

#include "app/Demarrage.h"
#include "app/Form1.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Some text with accents, shown as characters, then every byte value: six pages.
QByteArray OctetsExemple()
{
    const QString sTexte = QStringLiteral(
        "Byteloupe montre chaque octet d'un fichier : en hexadécimal à gauche, "
        "en caractères à droite. ");
    return sTexte.toLatin1() + OctetsCroissants(1400);
}

int Echoue(const char* sMessage)
{
    std::fprintf(stderr, "byteloupe_capture : %s\n", sMessage);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    PrepareApplication(application);
    const QStringList tArguments = QApplication::arguments();
    if (tArguments.size() != 2)
        return Echoue("usage : byteloupe_capture IMAGE.png");

    QTemporaryDir dossier;
    const QString sExemple = dossier.filePath(QStringLiteral("exemple.bin"));
    if (!dossier.isValid() || !EcritFichier(sExemple, OctetsExemple()))
        return Echoue("fichier d'exemple impossible à écrire");

    PlateformeScriptee plateforme;
    plateforme.fichiers.tReponses.push_back(sExemple);
    Form1 form(plateforme.Interfaces());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return Echoue("la fenêtre ne s'affiche pas");
    form.mnuOuvrir->trigger();
    // Lets the window repaint what the open changed before the screen is read.
    QTest::qWait(500);

    const QPixmap image = form.screen()->grabWindow(form.winId());
    if (image.isNull() || !image.save(tArguments[1], "PNG"))
        return Echoue("capture impossible à enregistrer");
    return 0;
}
