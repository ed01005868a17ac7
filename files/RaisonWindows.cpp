#include "files/RaisonWindows.h"

#include "files/RaisonSysteme.h"

#include <cerrno>

#include <windows.h>

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD nQuotaDisqueDepasse = 1295;

// Below this, a Windows code is also some error number.
constexpr DWORD nPremierCodeSansErrno = 200;

} // namespace

int ErrnoDeWindows(unsigned long nErreur)
{
    switch (nErreur) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANT_ACCESS_FILE: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return EBUSY;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case nQuotaDisqueDepasse: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_NOT_READY: return ENXIO;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return EIO;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NO_SYSTEM_RESOURCES: return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return ENOTSUP;
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_NO_DATA:
    case ERROR_PIPE_BUSY: return EAGAIN;
    case ERROR_SEM_TIMEOUT: return ETIMEDOUT;
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR: return EHOSTUNREACH;
    case ERROR_OPERATION_ABORTED: return EINTR;
    default: return nErreur >= nPremierCodeSansErrno ? int(nErreur) : EIO;
    }
}

QString RaisonWindows(unsigned long nErreur)
{
    switch (nErreur) {
    case ERROR_FILE_NOT_FOUND: return QStringLiteral("fichier introuvable");
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return QStringLiteral("dossier introuvable");
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return QStringLiteral("nom de fichier incorrect");
    case ERROR_SHARING_VIOLATION: return QStringLiteral("fichier utilisé par un autre programme");
    case ERROR_LOCK_VIOLATION: return QStringLiteral("fichier verrouillé par un autre programme");
    case ERROR_USER_MAPPED_FILE: return QStringLiteral("fichier ouvert en mémoire par un autre programme");
    case ERROR_DELETE_PENDING: return QStringLiteral("fichier en cours de suppression");
    case ERROR_NOT_READY: return QStringLiteral("périphérique non prêt");
    case nQuotaDisqueDepasse: return QStringLiteral("quota disque dépassé");
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: return QStringLiteral("le fichier n'a pas pu être remplacé");
    case ERROR_PRIVILEGE_NOT_HELD: return QStringLiteral("privilège manquant");
    default: return RaisonSysteme(ErrnoDeWindows(nErreur));
    }
}
