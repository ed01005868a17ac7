#include "tests/support/EnfantEnPanne.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <dlfcn.h>

namespace {

constexpr char sVariableChemin[] = "BYTELOUPE_PANNE_CHEMIN";

QString SortieDe(QProcess& enfant)
{
    return QString::fromUtf8(enfant.readAll());
}

} // namespace

bool EstEnfant()
{
    return qEnvironmentVariableIsSet(sVariableChemin);
}

QString CheminEnPanne()
{
    return qEnvironmentVariable(sVariableChemin);
}

void RelanceDansUnEnfant(const QString& sChemin, const QStringList& tReglages)
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QString::fromLatin1(sVariableChemin), QFile::encodeName(sChemin));
    environnement.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(BYTELOUPE_PANNE));
    // AddressSanitizer wants to be the first library loaded; the shim comes before it.
    environnement.insert(QStringLiteral("ASAN_OPTIONS"),
                         environnement.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    for (const QString& sReglage : tReglages)
        environnement.insert(sReglage.section(u'=', 0, 0), sReglage.section(u'=', 1));
    const QString sFonction = QString::fromLatin1(QTest::currentTestFunction());
    const QString sRangee = QTest::currentDataTag() ? u':' + QString::fromUtf8(QTest::currentDataTag()) : QString();
    QProcess enfant;
    enfant.setProcessEnvironment(environnement);
    enfant.setProcessChannelMode(QProcess::MergedChannels);
    enfant.start(QCoreApplication::applicationFilePath(), {sFonction + sRangee});
    if (!enfant.waitForFinished(60000)) {
        enfant.kill();
        enfant.waitForFinished();
        QFAIL(qPrintable(QStringLiteral("l'enfant attend encore après une minute :\n") + SortieDe(enfant)));
    }
    const QString sSortie = SortieDe(enfant);
    QVERIFY2(enfant.exitStatus() == QProcess::NormalExit && enfant.exitCode() == 0, qPrintable(sSortie));
    if (sSortie.contains(QLatin1String("SKIP   :")))
        QSKIP(qPrintable(sSortie.section(QLatin1String("SKIP   :"), 1).section(u'\n', 0, 1)));
    const QRegularExpression reussite(QStringLiteral("PASS   : \\w+::%1\\(").arg(QRegularExpression::escape(sFonction)));
    QVERIFY2(sSortie.contains(reussite), qPrintable(sSortie));
}

long LecturesVues()
{
    using Compte = long (*)();
    const auto compte = reinterpret_cast<Compte>(::dlsym(RTLD_DEFAULT, "byteloupe_panne_lectures"));
    return compte ? compte() : -1;
}
