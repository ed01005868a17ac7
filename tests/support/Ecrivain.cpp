#include "tests/support/Ecrivain.h"

#include "document/EnsembleOffsets.h"
#include "tests/support/Fichiers.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <cstdio>
#include <cstring>
#include <optional>

ResultatEcriture EcritOctets(const QString& sCible, const QByteArray& octets, DemandeEcriture demande)
{
    demande.sChemin = sCible;
    demande.pOctets = reinterpret_cast<const std::uint8_t*>(octets.constData());
    demande.nTaille = octets.size();
    return EcritFichier(demande);
}

namespace {

// The save of a document that read sCible just now and changed the bytes that differ.
ResultatEcriture EcritCommeDocument(const QString& sCible, const QByteArray& octets)
{
    const std::optional<IdentiteFichier> lue = IdentiteActuelle(sCible);
    const QByteArray ancien = LitTout(sCible);
    if (!lue || ancien.size() != octets.size())
        return EcritOctets(sCible, octets);
    EnsembleOffsets modifs;
    for (qsizetype i = 0; i < octets.size(); ++i) {
        if (octets[i] != ancien[i])
            modifs.insert(std::int32_t(i));
    }
    DemandeEcriture demande;
    demande.pIdentiteLue = &*lue;
    demande.pModifs = &modifs;
    return EcritOctets(sCible, octets, demande);
}

} // namespace

int JoueEcrivainSiDemande(int argc, char** argv)
{
    if ((argc != 4 && argc != 5) || std::strcmp(argv[1], "--ecrivain") != 0)
        return -1;
    const QString sCible = QFile::decodeName(argv[2]);
    const QByteArray octets = LitTout(QFile::decodeName(argv[3]));
    const QString sRaison = (argc == 5 ? EcritCommeDocument(sCible, octets) : EcritOctets(sCible, octets)).sRaison;
    std::fputs(sRaison.toUtf8().constData(), stdout);
    return 0;
}

EcritureFaite EcritCommeUtilisateur(const QString& sCible, const QByteArray& octets, int nUid, int nGid,
                                    const QString& sGroupes, bool bLectureConnue)
{
    if (nUid == 0)
        return {true, (bLectureConnue ? EcritCommeDocument(sCible, octets) : EcritOctets(sCible, octets)).sRaison};
    QTemporaryFile source;
    if (!source.open() || source.write(octets) != octets.size() || !source.flush()
        || !source.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther))
        return {};
    QStringList tArguments{QStringLiteral("--reuid=%1").arg(nUid), QStringLiteral("--regid=%1").arg(nGid),
                           sGroupes.isEmpty() ? QStringLiteral("--clear-groups") : QStringLiteral("--groups=") + sGroupes,
                           QCoreApplication::applicationFilePath(), QStringLiteral("--ecrivain"), sCible,
                           source.fileName()};
    if (bLectureConnue)
        tArguments << QStringLiteral("connu");
    QProcess setpriv;
    setpriv.start(QStringLiteral("setpriv"), tArguments);
    if (!setpriv.waitForFinished(60000) || setpriv.exitStatus() != QProcess::NormalExit || setpriv.exitCode() != 0)
        return {};
    return {true, QString::fromUtf8(setpriv.readAllStandardOutput())};
}
