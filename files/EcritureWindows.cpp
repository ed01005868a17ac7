#include "files/EcritureWindows.h"

#include "files/RaisonWindows.h"

#include <algorithm>

ResultatEcriture EchecWindows(DWORD nErreur, bool bPeutEtreIncomplet)
{
    return Echec(RaisonWindows(nErreur), bPeutEtreIncomplet);
}

DWORD EcritA(HANDLE h, const std::uint8_t* p, qint64 n, qint64 nPosition, qint64* pFaits)
{
    qint64 nFaits = 0;
    DWORD nErreur = 0;
    while (nFaits < n) {
        // The position goes with each call, so no shared file pointer is relied on.
        OVERLAPPED position{};
        const quint64 nOu = quint64(nPosition + nFaits);
        position.Offset = DWORD(nOu & 0xFFFFFFFF);
        position.OffsetHigh = DWORD(nOu >> 32);
        const DWORD nDemande = DWORD(std::min<qint64>(n - nFaits, nTailleBlocEcriture));
        DWORD nEcrit = 0;
        if (!WriteFile(h, p + nFaits, nDemande, &nEcrit, &position)) {
            nErreur = GetLastError();
            break;
        }
        if (nEcrit == 0) {
            nErreur = ERROR_DISK_FULL;
            break;
        }
        nFaits += nEcrit;
    }
    if (pFaits)
        *pFaits = nFaits;
    return nErreur;
}
