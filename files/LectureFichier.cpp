#include "files/LectureFichier.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

namespace {

constexpr qint64 nTailleBloc = 4 * 1024 * 1024;

Lecture Echec(const QString& sRaison)
{
    Lecture lecture;
    lecture.sRaison = sRaison;
    return lecture;
}

// Why the path cannot be read as a regular file, or an empty text when it can.
QString RaisonDeRefus(const std::filesystem::file_status& etat, const std::error_code& erreur)
{
    namespace fs = std::filesystem;
    if (etat.type() == fs::file_type::not_found)
        return QStringLiteral("fichier introuvable");
    if (erreur == std::errc::permission_denied)
        return QStringLiteral("accès refusé");
    if (erreur)
        return QStringLiteral("fichier inaccessible (%1)").arg(QString::fromStdString(erreur.message()));
    if (etat.type() == fs::file_type::directory)
        return QStringLiteral("c'est un dossier");
    if (etat.type() != fs::file_type::regular)
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    return {};
}

// Qt reports a refused open as a plain open error, in English.
QString RaisonDOuverture(const QFile& fichier)
{
    return QFileInfo(fichier).isReadable() ? QStringLiteral("ouverture impossible (%1)").arg(fichier.errorString())
                                           : QStringLiteral("accès refusé");
}

} // namespace

Lecture LitFichier(const QString& sChemin, const SuiviLecture& suivi)
{
    // Qt stands U+FFFD for bytes of a name that the system's encoding cannot show:
    // such a path would name another file, or none.
    if (sChemin.contains(QChar::ReplacementCharacter))
        return Echec(QStringLiteral("nom de fichier non représentable"));
    std::error_code erreur;
    // From UTF-16: Windows takes the path whole, where its 8-bit code page would lose
    // every character outside it.
    const std::filesystem::path chemin(sChemin.toStdU16String());
    const std::filesystem::file_status etat = std::filesystem::status(chemin, erreur);
    if (QString sRaison = RaisonDeRefus(etat, erreur); !sRaison.isEmpty())
        return Echec(sRaison);

    QFile fichier(sChemin);
    if (!fichier.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Echec(RaisonDOuverture(fichier));
    const qint64 nTaille = fichier.size();
    if (nTaille > std::numeric_limits<std::int32_t>::max())
        return Echec(QStringLiteral("fichier trop volumineux (2 147 483 647 octets au plus)"));
    Lecture lecture;
    try {
        lecture.tOctets = TableauOctets::Alloue(static_cast<std::int32_t>(nTaille));
    } catch (const std::bad_alloc&) {
        return Echec(QStringLiteral("mémoire insuffisante"));
    }
    char* pDonnees = reinterpret_cast<char*>(lecture.tOctets.Donnees());
    for (qint64 nLus = 0; nLus < nTaille;) {
        const qint64 n = fichier.read(pDonnees + nLus, std::min(nTailleBloc, nTaille - nLus));
        if (n <= 0)
            return Echec(n < 0 ? QStringLiteral("erreur de lecture (%1)").arg(fichier.errorString())
                               : QStringLiteral("le fichier a raccourci pendant la lecture"));
        nLus += n;
        if (suivi && !suivi(nLus, nTaille))
            return Echec(QStringLiteral("lecture annulée"));
    }
    lecture.identite = IdentiteActuelle(sChemin).value_or(IdentiteFichier());
    return lecture;
}
