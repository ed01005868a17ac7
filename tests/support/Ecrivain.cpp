#include "tests/support/Ecrivain.h"

#include "tests/support/Fichiers.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <cstdio>
#include <cstring>

ResultatEcriture EcritOctets(const QString& sCible, const QByteArray& octets, DemandeEcriture demande)
{
    demande.sChemin = sCible;
    demande.pOctets = reinterpret_cast<const std::uint8_t*>(octets.constData());
    demande.nTaille = octets.size();
    return EcritFichier(demande);
}

int JoueEcrivainSiDemande(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], "--ecrivain") != 0)
        return -1;
    const QString sRaison = EcritOctets(QFile::decodeName(argv[2]), LitTout(QFile::decodeName(argv[3]))).sRaison;
    std::fputs(sRaison.toUtf8().constData(), stdout);
    return 0;
}

EcritureFaite EcritCommeUtilisateur(const QString& sCible, const QByteArray& octets, int nUid, int nGid,
                                    const QString& sGroupes)
{
    if (nUid == 0)
        return {true, EcritOctets(sCible, octets).sRaison};
    QTemporaryFile source;
    if (!source.open() || source.write(octets) != octets.size() || !source.flush()
        || !source.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther))
        return {};
    QProcess setpriv;
    setpriv.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=%1").arg(nUid), QStringLiteral("--regid=%1").arg(nGid),
                   sGroupes.isEmpty() ? QStringLiteral("--clear-groups") : QStringLiteral("--groups=") + sGroupes,
                   QCoreApplication::applicationFilePath(), QStringLiteral("--ecrivain"), sCible, source.fileName()});
    if (!setpriv.waitForFinished(60000) || setpriv.exitStatus() != QProcess::NormalExit || setpriv.exitCode() != 0)
        return {};
    return {true, QString::fromUtf8(setpriv.readAllStandardOutput())};
}
