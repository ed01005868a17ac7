#include "app/Demarrage.h"

#include "platform/Apparence.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Where Qt's catalogues are: inside the program when it carries them (its Qt is built
// in), else with the installed Qt.
QString DossierTraductionsQt()
{
    const QString sEmbarquees = QStringLiteral(":/traductions");
    return QDir(sEmbarquees).exists() ? sEmbarquees : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace

void PrepareApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Byteloupe"));
    QApplication::setApplicationVersion(QStringLiteral(BYTELOUPE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(BYTELOUPE_ID));
    QApplication::setWindowIcon(IconeProgramme());
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* traduction = new QTranslator(&application);
    if (traduction->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                         DossierTraductionsQt()))
        QApplication::installTranslator(traduction);
}

bool AffichageDisponible()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}
