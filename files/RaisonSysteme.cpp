#include "files/RaisonSysteme.h"

#include <cerrno>

QString RaisonSysteme(int nErreur)
{
    switch (nErreur) {
    case ENOENT: return QStringLiteral("fichier ou dossier introuvable");
    case EACCES:
    case EPERM: return QStringLiteral("accès refusé");
    case ENOSPC: return QStringLiteral("disque plein");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("quota disque dépassé");
#endif
    case EROFS: return QStringLiteral("support en lecture seule");
    case ENOTDIR: return QStringLiteral("un élément du chemin n'est pas un dossier");
    case EISDIR: return QStringLiteral("c'est un dossier");
    case EFBIG: return QStringLiteral("fichier trop volumineux pour ce support");
    case EIO: return QStringLiteral("erreur d'entrée-sortie du disque");
    case ELOOP: return QStringLiteral("trop de liens symboliques, ou lien refusé par le système");
    case ENAMETOOLONG: return QStringLiteral("nom trop long");
    case ENOMEM: return QStringLiteral("mémoire insuffisante");
    case EMFILE:
    case ENFILE: return QStringLiteral("trop de fichiers ouverts");
    case EBUSY: return QStringLiteral("fichier occupé par le système");
    case ETXTBSY: return QStringLiteral("fichier en cours d'exécution");
    case EXDEV: return QStringLiteral("le fichier et son dossier sont sur des supports différents");
    case ENXIO:
    case ENODEV: return QStringLiteral("périphérique absent");
    case EINVAL: return QStringLiteral("opération non prise en charge par ce fichier");
    case EOVERFLOW: return QStringLiteral("fichier trop volumineux");
    case EAGAIN: return QStringLiteral("fichier momentanément indisponible");
#ifdef ESTALE
    case ESTALE: return QStringLiteral("fichier d'un partage réseau devenu inaccessible");
#endif
#ifdef ENOTSUP
    case ENOTSUP: return QStringLiteral("opération non prise en charge par ce support");
#endif
#ifdef ENOMEDIUM
    case ENOMEDIUM: return QStringLiteral("aucun support dans le lecteur");
#endif
#ifdef EUCLEAN
    case EUCLEAN: return QStringLiteral("système de fichiers endommagé");
#endif
#ifdef ENOKEY
    case ENOKEY: return QStringLiteral("fichier chiffré dont la clé n'est pas disponible");
#endif
    case ETIMEDOUT: return QStringLiteral("le partage réseau ne répond plus");
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
    case EHOSTUNREACH: return QStringLiteral("le serveur du partage réseau est injoignable");
    case EEXIST: return QStringLiteral("un fichier de ce nom existe déjà");
    case EINTR: return QStringLiteral("opération interrompue");
    default: return QStringLiteral("erreur système %1").arg(nErreur);
    }
}
