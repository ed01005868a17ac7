#include "files/EcritureFichier.h"

#include "files/DescripteurPosix.h"
#include "files/IdentiteFichierPosix.h"
#include "files/RaisonSysteme.h"
#include "files/RemplacementPosix.h"
#include "files/SurPlacePosix.h"

#include <QFile>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why an existing file may not be written, or an empty text. An administrator passes
// every access check, so a file without any write bit is refused on its bits alone.
// Only a regular file is written: a rename would put a file in the place of a device
// or a pipe, and writing one could wait forever.
QString RefusDe(const struct stat& etat)
{
    if (S_ISDIR(etat.st_mode))
        return RaisonSysteme(EISDIR);
    if (!S_ISREG(etat.st_mode))
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    if ((etat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return QStringLiteral("fichier en lecture seule");
    return {};
}

// The path the system knows the open file by, whatever links led to it.
QByteArray CheminReel(int fd)
{
    char tChemin[PATH_MAX];
    const QByteArray sLien = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(sLien.constData(), tChemin, sizeof tChemin);
    return n > 0 && n < ssize_t(sizeof tChemin) && tChemin[0] == '/' ? QByteArray(tChemin, n) : QByteArray();
}

// The folder that holds the open file, and what it says about replacing it.
struct Dossier
{
    Descripteur fd;
    QByteArray sNom; // the file's name in it
};

void ExamineDossier(int fdFichier, const struct stat& etat, Dossier& dossier, FaitsEcriture& faits)
{
    const QByteArray sReel = CheminReel(fdFichier);
    if (!sReel.isEmpty())
        dossier.fd.fd = ::open(DossierDe(sReel).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat etatDossier, etatNom;
    faits.bDossierLisible = dossier.fd.fd >= 0 && ::fstat(dossier.fd.fd, &etatDossier) == 0;
    if (!faits.bDossierLisible)
        return;
    dossier.sNom = NomDe(sReel);
    faits.bDossierCollant = (etatDossier.st_mode & S_ISVTX) != 0;
    faits.bNomRetrouve = ::fstatat(dossier.fd.fd, dossier.sNom.constData(), &etatNom, AT_SYMLINK_NOFOLLOW) == 0
        && MemeFichier(etatNom, etat);
}

// An overlay copies a file of its lower layer up at its first open for writing, which
// moves the file's change time alone (avant: just before the open, apres: just after):
// a change of the save's own. The file the save decided on (the request's vue) and the
// one the document read take that time, so that neither the last look nor the choice
// of writing only the changed bytes counts it as another program's.
void PrendChangementPropre(const struct stat& avant, const struct stat& apres, DemandeEcriture& demande,
                           IdentiteFichier& lue)
{
    const IdentiteFichier identiteAvant = IdentiteDe(avant);
    const qint64 nChangement = IdentiteDe(apres).nChangement;
    if (!SeuleLaDateDeChangementDiffere(identiteAvant, IdentiteDe(apres)))
        return;
    if (demande.vue && CompareFichiers(*demande.vue, identiteAvant) == Changement::Aucun)
        demande.vue->nChangement = nChangement;
    if (demande.pIdentiteLue && CompareFichiers(*demande.pIdentiteLue, identiteAvant) == Changement::Aucun) {
        lue = *demande.pIdentiteLue;
        lue.nChangement = nChangement;
        demande.pIdentiteLue = &lue;
    }
}

// The file written in place, then closed; what it is then, also when it may be
// incomplete, for the next save.
ResultatEcriture EcritEnPlace(Descripteur& fichier, const struct stat& etat, const DemandeEcriture& demande,
                              const Decision& decision)
{
    ResultatEcriture resultat = EcritSurPlace(fichier.fd, etat, demande, decision.maniere);
    const std::optional<IdentiteFichier> laissee = IdentiteEcrite(fichier.fd, demande.sChemin);
    if (const int nErreur = fichier.Ferme(); nErreur != 0 && resultat.Reussi())
        resultat = EchecSysteme(nErreur, true);
    if (laissee && resultat.bPeutEtreIncomplet)
        resultat.identite = *laissee;
    resultat.decision = decision;
    return resultat;
}

// The file is opened for writing by its path, the system following any link, and
// must still be the one looked at.
ResultatEcriture EcritExistant(const QByteArray& sChemin, const struct stat& etat, const DemandeEcriture& decidee)
{
    Descripteur fichier(::open(sChemin.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat ouvert;
    if (fichier.fd < 0 || ::fstat(fichier.fd, &ouvert) != 0)
        return EchecSysteme(errno);
    if (!MemeFichier(ouvert, etat) || ouvert.st_nlink == 0)
        return Echec(QStringLiteral("le fichier a été remplacé pendant l'enregistrement"));
    DemandeEcriture demande = decidee;
    IdentiteFichier lue;
    PrendChangementPropre(etat, ouvert, demande, lue);
    FaitsEcriture faits;
    faits.nLiens = ouvert.st_nlink;
    NoteLecture(IdentiteDe(ouvert), demande, faits);
    Dossier dossier;
    ExamineDossier(fichier.fd, ouvert, dossier, faits);
    if (DecideEcriture(faits).maniere == Maniere::Renommage) {
        const Ancien ancien{fichier.fd, ouvert};
        if (std::optional<ResultatEcriture> r = RemplaceParNouveau(dossier.fd.fd, dossier.sNom, &ancien, demande, faits)) {
            r->decision = DecideEcriture(faits);
            return *r;
        }
    }
    return EcritEnPlace(fichier, ouvert, demande, DecideEcriture(faits));
}

// No file yet: one is made under the name, unless the name is a link leading nowhere,
// in which case the system creates the link's target, to be written as an existing file.
ResultatEcriture EcritNouveau(const QByteArray& sChemin, const DemandeEcriture& demande)
{
    struct stat etat;
    if (::lstat(sChemin.constData(), &etat) == 0 && S_ISLNK(etat.st_mode)) {
        Descripteur cree(::open(sChemin.constData(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
        if (cree.fd < 0 || ::fstat(cree.fd, &etat) != 0)
            return EchecSysteme(errno);
        // The file just made is the one the save looks at last.
        DemandeEcriture suite = demande;
        suite.vue = IdentiteDe(etat);
        NoteLien(sChemin, *suite.vue);
        return EcritExistant(sChemin, etat, suite);
    }
    Descripteur dossier(::open(DossierDe(sChemin).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dossier.fd < 0)
        return errno == ENOENT ? Echec(QStringLiteral("dossier introuvable")) : EchecSysteme(errno);
    FaitsEcriture faits;
    return RemplaceParNouveau(dossier.fd, NomDe(sChemin), nullptr, demande, faits).value_or(EchecSysteme(EACCES));
}

} // namespace

ResultatEcriture EcritFichier(const DemandeEcriture& demande)
{
    const QByteArray sChemin = QFile::encodeName(demande.sChemin);
    // A descriptor that only names the file: the system follows the links and applies
    // its protections, and nothing is opened that could block or act (a pipe, a device).
    Descripteur lien(::open(sChemin.constData(), O_PATH | O_CLOEXEC));
    if (lien.fd < 0)
        return errno == ENOENT ? EcritNouveau(sChemin, demande) : EchecSysteme(errno);
    struct stat etat;
    if (::fstat(lien.fd, &etat) != 0)
        return EchecSysteme(errno);
    if (QString sRaison = RefusDe(etat); !sRaison.isEmpty())
        return Echec(sRaison);
    return EcritExistant(sChemin, etat, demande);
}
