#include "files/SystemeWindows.h"

#include <QDir>

#include <algorithm>

namespace {

qint64 EnNanosecondes(FILETIME temps)
{
    // FILETIME counts 100 ns intervals from 1601; the epoch is 11 644 473 600 s later.
    constexpr qint64 nEcartEpoque = 116'444'736'000'000'000;
    const qint64 n = qint64((quint64(temps.dwHighDateTime) << 32) | temps.dwLowDateTime);
    return (n - nEcartEpoque) * 100;
}

// Symbolic links and junctions; other reparse points (deduplicated or cloud files) are
// the files themselves.
bool EstUnLien(HANDLE h)
{
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (!GetFileInformationByHandleEx(h, FileAttributeTagInfo, &info, sizeof info))
        return false;
    return (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        && (info.ReparseTag == IO_REPARSE_TAG_SYMLINK || info.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT);
}

// Where an open file is, as the system resolved the path to it.
QString CheminFinal(HANDLE h)
{
    std::wstring s(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, s.data(), DWORD(s.size()), FILE_NAME_NORMALIZED);
    if (n >= s.size()) {
        s.resize(n);
        n = GetFinalPathNameByHandleW(h, s.data(), DWORD(s.size()), FILE_NAME_NORMALIZED);
    }
    s.resize(n < s.size() ? n : 0);
    return QString::fromStdWString(s);
}

// The file system's step, as its times show it (the largest power of ten of a second
// that both times are multiples of: two seconds' worth on FAT shows as one), and never
// finer than the tick of the system's clock.
qint64 Granularite(const IdentiteFichier& identite)
{
    qint64 nPas = 1'000'000'000;
    while (nPas > 100 && (identite.nModification % nPas != 0 || identite.nChangement % nPas != 0))
        nPas /= 10;
    DWORD nAjustement = 0, nIncrement = 0;
    BOOL bDesactive = FALSE;
    if (GetSystemTimeAdjustment(&nAjustement, &nIncrement, &bDesactive))
        nPas = std::max(nPas, qint64(nIncrement) * 100);
    return nPas;
}

} // namespace

std::wstring CheminWindows(const QString& sChemin)
{
    return QDir::toNativeSeparators(sChemin).toStdWString();
}

HANDLE OuvrePourAttributs(const std::wstring& sChemin, DWORD nOptions)
{
    return CreateFileW(sChemin.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | nOptions, nullptr);
}

DWORD Poignee::Ferme()
{
    const DWORD nErreur = Valide() && !CloseHandle(h) ? GetLastError() : 0;
    h = INVALID_HANDLE_VALUE;
    return nErreur;
}

bool IdentiteDeLaPoignee(HANDLE h, IdentiteFichier& identite, BY_HANDLE_FILE_INFORMATION* pInfo)
{
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO base{};
    if (!GetFileInformationByHandle(h, &info) || !GetFileInformationByHandleEx(h, FileBasicInfo, &base, sizeof base))
        return false;
    if (pInfo)
        *pInfo = info;
    identite.nVolume = info.dwVolumeSerialNumber;
    identite.nIndex = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identite.nTaille = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    identite.nModification = EnNanosecondes(info.ftLastWriteTime);
    identite.nChangement = EnNanosecondes(FILETIME{DWORD(base.ChangeTime.LowPart), DWORD(base.ChangeTime.HighPart)});
    identite.nGranularite = Granularite(identite);
    return true;
}

bool IdentiteEcrite(HANDLE h, const std::wstring& sChemin, IdentiteFichier& identite)
{
    if (!IdentiteDeLaPoignee(h, identite))
        return false;
    NoteLien(sChemin, identite);
    NoteIncertitude(identite);
    return true;
}

void NoteLien(const std::wstring& sChemin, IdentiteFichier& identite)
{
    {
        const Poignee lui(OuvrePourAttributs(sChemin, FILE_FLAG_OPEN_REPARSE_POINT));
        if (!lui.Valide() || !EstUnLien(lui.h))
            return;
    }
    identite.bLien = true;
    const Poignee cible(OuvrePourAttributs(sChemin, 0));
    if (cible.Valide())
        identite.sLien = CheminFinal(cible.h);
}
