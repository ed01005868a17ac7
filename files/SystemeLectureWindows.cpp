#include "files/SystemeLecture.h"

#include "files/RaisonWindows.h"
#include "files/SystemeWindows.h"

#include <algorithm>
#include <utility>

namespace {

HANDLE EnPoignee(std::intptr_t n)
{
    return reinterpret_cast<HANDLE>(n);
}

int DerniereErreur()
{
    return ErrnoDeWindows(GetLastError());
}

GenreFichier GenreDe(HANDLE h, DWORD nAttributs)
{
    switch (GetFileType(h)) {
    case FILE_TYPE_DISK:
        return nAttributs & FILE_ATTRIBUTE_DIRECTORY ? GenreFichier::Dossier : GenreFichier::Ordinaire;
    case FILE_TYPE_PIPE: return GenreFichier::Tube;
    case FILE_TYPE_CHAR: return GenreFichier::Peripherique;
    default: return GenreFichier::Autre;
    }
}

} // namespace

int FichierSysteme::Ouvre(const QString& sChemin)
{
    Ferme();
    // Other programs may go on reading, writing, renaming or deleting it. A folder opens
    // too (backup semantics), to be refused by its genre; a handle is never inherited by
    // programs started later, and opening a pipe or a device does not wait.
    const HANDLE h = CreateFileW(CheminWindows(sChemin).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return DerniereErreur();
    nPoignee = reinterpret_cast<std::intptr_t>(h);
    return 0;
}

int FichierSysteme::Decrit(const QString& sChemin, DescriptionFichier& description) const
{
    IdentiteFichier& identite = description.identite;
    identite = IdentiteFichier();
    BY_HANDLE_FILE_INFORMATION info{};
    const HANDLE h = EnPoignee(nPoignee);
    if (GetFileType(h) == FILE_TYPE_DISK && !IdentiteDeLaPoignee(h, identite, &info))
        return DerniereErreur();
    description.genre = GenreDe(h, info.dwFileAttributes);
    description.nTaille = identite.nTaille;
    NoteLien(CheminWindows(sChemin), identite);
    return 0;
}

qint64 FichierSysteme::LitA(void* pDestination, qint64 nOctets, qint64 nPosition) const
{
    // The position goes with the call: threads reading the same handle share nothing.
    OVERLAPPED position{};
    position.Offset = DWORD(quint64(nPosition) & 0xFFFFFFFF);
    position.OffsetHigh = DWORD(quint64(nPosition) >> 32);
    DWORD nLus = 0;
    const DWORD nDemande = DWORD(std::min<qint64>(nOctets, 1 << 30));
    if (ReadFile(EnPoignee(nPoignee), pDestination, nDemande, &nLus, &position))
        return nLus;
    const DWORD nErreur = GetLastError();
    // Past the end, a read at a position ends the file as an empty read would.
    return nErreur == ERROR_HANDLE_EOF ? 0 : -qint64(ErrnoDeWindows(nErreur));
}

void FichierSysteme::Ferme() noexcept
{
    if (nPoignee != -1)
        CloseHandle(EnPoignee(std::exchange(nPoignee, -1)));
}
