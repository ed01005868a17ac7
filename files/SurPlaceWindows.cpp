#include "files/SurPlaceWindows.h"

#include "files/EcritureWindows.h"
#include "files/SystemeWindows.h"

#include <algorithm>
#include <vector>

namespace {

// The end of every save in place: the file as its handle describes it after the last
// write must have the document's length (another program may have cut it).
ResultatEcriture ConstateEcrit(HANDLE h, const DemandeEcriture& demande)
{
    IdentiteFichier ecrite;
    if (!IdentiteEcrite(h, CheminWindows(demande.sChemin), ecrite))
        return EchecWindows(GetLastError(), true);
    return ConstateLongueur(ecrite, demande.nTaille);
}

ResultatEcriture Vide(HANDLE h)
{
    return FlushFileBuffers(h) ? ResultatEcriture() : EchecWindows(GetLastError(), true);
}

// Each run of consecutive changed offsets in one write.
ResultatEcriture EcritModifications(HANDLE h, const DemandeEcriture& demande)
{
    RetireAnnulation(demande);
    const std::vector<Suite> tSuites = SuitesModifiees(*demande.pModifs);
    for (std::size_t i = 0; i < tSuites.size(); ++i) {
        const Suite& suite = tSuites[i];
        qint64 nFaits = 0;
        if (const DWORD nErreur = EcritA(h, demande.pOctets + suite.nDebut, suite.nLongueur, suite.nDebut, &nFaits))
            return EchecWindows(nErreur, i > 0 || nFaits > 0);
    }
    if (ResultatEcriture r = Vide(h); !r.Reussi())
        return r;
    return ConstateEcrit(h, demande);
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

// The document's length, once every byte is written, as the POSIX writer sets it: only
// from the length the writes left (nPrevue), so that another program that wrote past it
// during the save loses nothing.
ResultatEcriture FixeTaille(HANDLE h, qint64 nPrevue, qint64 nTaille)
{
    LARGE_INTEGER nActuelle{};
    if (!GetFileSizeEx(h, &nActuelle))
        return EchecWindows(GetLastError(), true);
    if (nActuelle.QuadPart == nTaille)
        return {};
    if (nActuelle.QuadPart != nPrevue)
        return LongueurChangeeParAutre();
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
        const qint64 nBloc = std::min(nTailleBlocEcriture, demande.nTaille - nEcrits);
        qint64 nFaits = 0;
        if (const DWORD nErreur = EcritA(h, demande.pOctets + nEcrits, nBloc, nEcrits, &nFaits))
            return EchecWindows(nErreur, nEcrits + nFaits > 0);
        nEcrits += nBloc;
        if (demande.suivi.avance)
            demande.suivi.avance(nEcrits, demande.nTaille);
    }
    if (ResultatEcriture r = Vide(h); !r.Reussi())
        return r;
    if (demande.nTaille != nAncienneTaille) {
        if (ResultatEcriture r = FixeTaille(h, std::max(nAncienneTaille, demande.nTaille), demande.nTaille); !r.Reussi())
            return r;
        if (ResultatEcriture r = Vide(h); !r.Reussi())
            return r;
    }
    return ConstateEcrit(h, demande);
}

} // namespace

ResultatEcriture EcritSurPlace(HANDLE h, const IdentiteFichier& actuelle, const DemandeEcriture& demande, Maniere maniere)
{
    // The last look, before the file's room or any of its bytes change.
    if (const Changement changement = DernierRegard(demande); changement != Changement::Aucun)
        return Change(changement);
    return maniere == Maniere::Modifications ? EcritModifications(h, demande) : EcritTout(h, actuelle.nTaille, demande);
}
