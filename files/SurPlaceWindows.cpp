#include "files/SurPlaceWindows.h"

#include "files/EcritureWindows.h"

#include <algorithm>
#include <vector>

namespace {

bool IntactDepuisLecture(const IdentiteFichier& actuelle, const DemandeEcriture& demande)
{
    const IdentiteFichier* lue = demande.pIdentiteLue;
    return lue && demande.pModifs && lue->nVolume == actuelle.nVolume && lue->nIndex == actuelle.nIndex
        && lue->nTaille == actuelle.nTaille && lue->nTaille == demande.nTaille
        && lue->nModification == actuelle.nModification;
}

void RetireAnnulation(const DemandeEcriture& demande)
{
    if (demande.suivi.plusDAnnulation)
        demande.suivi.plusDAnnulation();
}

ResultatEcriture Vide(HANDLE h)
{
    return FlushFileBuffers(h) ? ResultatEcriture() : EchecWindows(GetLastError(), true);
}

// Each run of consecutive changed offsets in one write.
ResultatEcriture EcritModifications(HANDLE h, const DemandeEcriture& demande)
{
    std::vector<std::int32_t> tOffsets(demande.pModifs->begin(), demande.pModifs->end());
    std::sort(tOffsets.begin(), tOffsets.end());
    RetireAnnulation(demande);
    for (std::size_t i = 0; i < tOffsets.size();) {
        std::size_t j = i + 1;
        while (j < tOffsets.size() && tOffsets[j] == tOffsets[j - 1] + 1)
            ++j;
        const qint64 nDebut = tOffsets[i];
        qint64 nFaits = 0;
        if (const DWORD nErreur = EcritA(h, demande.pOctets + nDebut, qint64(j - i), nDebut, &nFaits))
            return EchecWindows(nErreur, i > 0 || nFaits > 0);
        i = j;
    }
    return Vide(h);
}

// The room for a longer content, taken before any byte changes so that a full disk is
// found first; the length stays. A file system that cannot reserve is written without.
ResultatEcriture ReserveEspace(HANDLE h, qint64 nAncienneTaille, qint64 nTaille)
{
    if (nTaille <= nAncienneTaille)
        return {};
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = nTaille;
    if (SetFileInformationByHandle(h, FileAllocationInfo, &allocation, sizeof allocation))
        return {};
    const DWORD nErreur = GetLastError();
    if (nErreur == ERROR_DISK_FULL || nErreur == ERROR_HANDLE_DISK_FULL)
        return EchecWindows(nErreur);
    return {};
}

ResultatEcriture FixeTaille(HANDLE h, qint64 nTaille)
{
    FILE_END_OF_FILE_INFO fin{};
    fin.EndOfFile.QuadPart = nTaille;
    return SetFileInformationByHandle(h, FileEndOfFileInfo, &fin, sizeof fin) ? ResultatEcriture()
                                                                              : EchecWindows(GetLastError(), true);
}

ResultatEcriture EcritTout(HANDLE h, qint64 nAncienneTaille, const DemandeEcriture& demande)
{
    if (ResultatEcriture r = ReserveEspace(h, nAncienneTaille, demande.nTaille); !r.Reussi())
        return r;
    RetireAnnulation(demande);
    for (qint64 nEcrits = 0; nEcrits < demande.nTaille;) {
        const qint64 nBloc = std::min(nTailleBloc, demande.nTaille - nEcrits);
        qint64 nFaits = 0;
        if (const DWORD nErreur = EcritA(h, demande.pOctets + nEcrits, nBloc, nEcrits, &nFaits))
            return EchecWindows(nErreur, nEcrits + nFaits > 0);
        nEcrits += nBloc;
        if (demande.suivi.avance)
            demande.suivi.avance(nEcrits, demande.nTaille);
    }
    if (ResultatEcriture r = Vide(h); !r.Reussi())
        return r;
    if (demande.nTaille == nAncienneTaille)
        return {};
    if (ResultatEcriture r = FixeTaille(h, demande.nTaille); !r.Reussi())
        return r;
    return Vide(h);
}

} // namespace

ResultatEcriture EcritSurPlace(HANDLE h, const IdentiteFichier& actuelle, const DemandeEcriture& demande)
{
    return IntactDepuisLecture(actuelle, demande) ? EcritModifications(h, demande)
                                                  : EcritTout(h, actuelle.nTaille, demande);
}
