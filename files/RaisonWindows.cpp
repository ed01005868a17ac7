#include "files/RaisonWindows.h"

#include <windows.h>

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD nQuotaDisqueDepasse = 1295;

} // namespace

QString RaisonWindows(unsigned long nErreur)
{
    switch (nErreur) {
    case ERROR_FILE_NOT_FOUND: return QStringLiteral("fichier introuvable");
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return QStringLiteral("dossier introuvable");
    case ERROR_ACCESS_DENIED: return QStringLiteral("accès refusé");
    case ERROR_SHARING_VIOLATION: return QStringLiteral("fichier utilisé par un autre programme");
    case ERROR_LOCK_VIOLATION: return QStringLiteral("fichier verrouillé par un autre programme");
    case ERROR_USER_MAPPED_FILE: return QStringLiteral("fichier ouvert en mémoire par un autre programme");
    case ERROR_DELETE_PENDING: return QStringLiteral("fichier en cours de suppression");
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return QStringLiteral("disque plein");
    case nQuotaDisqueDepasse: return QStringLiteral("quota disque dépassé");
    case ERROR_WRITE_PROTECT: return QStringLiteral("support en lecture seule");
    case ERROR_NOT_READY: return QStringLiteral("périphérique non prêt");
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return QStringLiteral("erreur d'entrée-sortie du disque");
    case ERROR_FILE_TOO_LARGE: return QStringLiteral("fichier trop volumineux pour ce support");
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return QStringLiteral("nom de fichier incorrect");
    case ERROR_DIRECTORY: return QStringLiteral("nom de dossier incorrect");
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: return QStringLiteral("nom trop long");
    case ERROR_CANT_RESOLVE_FILENAME: return QStringLiteral("trop de liens symboliques, ou lien refusé par le système");
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return QStringLiteral("mémoire insuffisante");
    case ERROR_NO_SYSTEM_RESOURCES: return QStringLiteral("ressources système insuffisantes");
    case ERROR_TOO_MANY_OPEN_FILES: return QStringLiteral("trop de fichiers ouverts");
    case ERROR_NOT_SAME_DEVICE: return QStringLiteral("le fichier et son dossier sont sur des supports différents");
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return QStringLiteral("opération non prise en charge par ce support");
    case ERROR_INVALID_PARAMETER: return QStringLiteral("opération non prise en charge par ce fichier");
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return QStringLiteral("un fichier de ce nom existe déjà");
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR: return QStringLiteral("partage réseau inaccessible");
    case ERROR_CANT_ACCESS_FILE: return QStringLiteral("fichier inaccessible");
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: return QStringLiteral("le fichier n'a pas pu être remplacé");
    case ERROR_OPERATION_ABORTED: return QStringLiteral("opération interrompue");
    case ERROR_PRIVILEGE_NOT_HELD: return QStringLiteral("privilège manquant");
    default: return QStringLiteral("erreur système %1").arg(nErreur);
    }
}

QString RaisonDerniereErreur()
{
    return RaisonWindows(GetLastError());
}
