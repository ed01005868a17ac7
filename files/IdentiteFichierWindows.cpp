#include "files/IdentiteFichier.h"

#include "files/CheminWindows.h"

#include <windows.h>

namespace {

// A handle on what a path names, closed with its owner.
class Poignee
{
public:
    explicit Poignee(HANDLE h) : h(h) {}
    ~Poignee()
    {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    Poignee(const Poignee&) = delete;
    Poignee& operator=(const Poignee&) = delete;
    HANDLE h;
};

// Opened for its attributes only, so that another program's open file is no obstacle.
HANDLE OuvrePourAttributs(const std::wstring& sChemin, DWORD nOptions)
{
    return CreateFileW(sChemin.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | nOptions, nullptr);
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

// Where a link leads now, as the system resolves it.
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

qint64 EnNanosecondes(FILETIME temps)
{
    // FILETIME counts 100 ns intervals from 1601; the epoch is 11 644 473 600 s later.
    constexpr qint64 nEcartEpoque = 116'444'736'000'000'000;
    const qint64 n = qint64((quint64(temps.dwHighDateTime) << 32) | temps.dwLowDateTime);
    return (n - nEcartEpoque) * 100;
}

} // namespace

std::optional<IdentiteFichier> IdentiteActuelle(const QString& sChemin)
{
    const std::wstring sNatif = CheminWindows(sChemin);
    IdentiteFichier identite;
    {
        const Poignee lui(OuvrePourAttributs(sNatif, FILE_FLAG_OPEN_REPARSE_POINT));
        if (lui.h == INVALID_HANDLE_VALUE)
            return std::nullopt;
        identite.bLien = EstUnLien(lui.h);
    }
    const Poignee fichier(OuvrePourAttributs(sNatif, 0));
    BY_HANDLE_FILE_INFORMATION info;
    if (fichier.h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(fichier.h, &info))
        return std::nullopt;
    if (identite.bLien)
        identite.sLien = CheminFinal(fichier.h);
    identite.nVolume = info.dwVolumeSerialNumber;
    identite.nIndex = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identite.nTaille = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    identite.nModification = EnNanosecondes(info.ftLastWriteTime);
    return identite;
}
