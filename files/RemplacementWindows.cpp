#include "files/RemplacementWindows.h"

#include "files/EcritureWindows.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr int nEssaisDeNom = 100;

bool EstRefus(DWORD nErreur)
{
    return nErreur == ERROR_ACCESS_DENIED || nErreur == ERROR_SHARING_VIOLATION || nErreur == ERROR_LOCK_VIOLATION;
}

// A replacement the file system or the old file's state refuses, with nothing changed.
bool RemplacementRefuse(DWORD nErreur)
{
    return EstRefus(nErreur) || nErreur == ERROR_UNABLE_TO_REMOVE_REPLACED || nErreur == ERROR_UNABLE_TO_MOVE_REPLACEMENT
        || nErreur == ERROR_NOT_SUPPORTED || nErreur == ERROR_INVALID_FUNCTION || nErreur == ERROR_INVALID_PARAMETER;
}

std::wstring DossierDe(const std::wstring& sChemin)
{
    const std::size_t p = sChemin.find_last_of(L"\\/");
    return p == std::wstring::npos ? std::wstring(L".") : sChemin.substr(0, p);
}

bool MarqueASupprimer(HANDLE h, bool bSupprimer)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = bSupprimer;
    return SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition);
}

// The new content under a hidden name of its own, deleted when closed unless Garde was
// called: a failure, a cancel or a killed program leaves nothing behind.
class FichierTemporaire
{
public:
    // 0, or why no file could be created in the folder.
    DWORD Cree(const std::wstring& sDossier)
    {
        for (int i = 0; i < nEssaisDeNom; ++i) {
            sChemin = sDossier + L"\\.byteloupe-" + std::to_wstring(QRandomGenerator::global()->generate64()) + L".tmp";
            fichier.h = CreateFileW(sChemin.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_HIDDEN, nullptr);
            if (fichier.Valide()) {
                if (MarqueASupprimer(fichier.h, true))
                    return 0;
                const DWORD nErreur = GetLastError();
                fichier.Ferme();
                DeleteFileW(sChemin.c_str());
                return nErreur;
            }
            if (GetLastError() != ERROR_FILE_EXISTS)
                return GetLastError();
        }
        return ERROR_FILE_EXISTS;
    }

    // Flushed, given its attributes, kept from deletion and closed: ready to be named.
    DWORD Termine(DWORD nAttributs)
    {
        if (!FlushFileBuffers(fichier.h))
            return GetLastError();
        FILE_BASIC_INFO base{}; // times at 0: unchanged
        base.FileAttributes = nAttributs ? nAttributs : FILE_ATTRIBUTE_NORMAL;
        if (!SetFileInformationByHandle(fichier.h, FileBasicInfo, &base, sizeof base)
            || !MarqueASupprimer(fichier.h, false))
            return GetLastError();
        bGarde = true;
        return fichier.Ferme();
    }

    ~FichierTemporaire()
    {
        if (bGarde && !bNomme)
            DeleteFileW(sChemin.c_str());
    }

    Poignee fichier;
    std::wstring sChemin;
    bool bGarde = false;
    bool bNomme = false;
};

// 0, the error, or ERROR_CANCELLED when the user cancelled.
DWORD EcritContenu(HANDLE h, const DemandeEcriture& demande)
{
    for (qint64 nEcrits = 0; nEcrits < demande.nTaille;) {
        const qint64 nBloc = std::min(nTailleBlocEcriture, demande.nTaille - nEcrits);
        if (const DWORD nErreur = EcritA(h, demande.pOctets + nEcrits, nBloc, nEcrits))
            return nErreur;
        nEcrits += nBloc;
        if (demande.suivi.avance && !demande.suivi.avance(nEcrits, demande.nTaille))
            return ERROR_CANCELLED;
    }
    return 0;
}

// The end of a replacement: the new file, closed by then, opened again by its name for
// its identity and length. It holds the document: what fails here leaves it so.
ResultatEcriture ConstateRemplace(const std::wstring& sCible, const DemandeEcriture& demande)
{
    IdentiteFichier ecrite;
    const Poignee ecrit(OuvrePourAttributs(sCible));
    if (!ecrit.Valide() || !IdentiteEcrite(ecrit.h, CheminWindows(demande.sChemin), ecrite))
        return NonConfirme(EchecWindows(GetLastError()).sRaison, ecrite);
    return ConstateLongueur(ecrite, demande.nTaille);
}

} // namespace

std::optional<ResultatEcriture> RemplaceParNouveau(const std::wstring& sCible, const Ancien* ancien,
                                                   const DemandeEcriture& demande, FaitsEcriture& faits)
{
    FichierTemporaire nouveau;
    const DWORD nCree = nouveau.Cree(DossierDe(sCible));
    faits.bCreationPermise = !(ancien && EstRefus(nCree));
    if (DecideEcriture(faits).maniere != Maniere::Renommage)
        return std::nullopt;
    if (nCree != 0)
        return EchecWindows(nCree);
    if (const DWORD nErreur = EcritContenu(nouveau.fichier.h, demande))
        return nErreur == ERROR_CANCELLED ? Annulation() : EchecWindows(nErreur);
    // A read-only old file was refused before; the new one is never made read-only.
    if (const DWORD nErreur = nouveau.Termine(ancien ? ancien->nAttributs & ~DWORD(FILE_ATTRIBUTE_READONLY) : 0))
        return EchecWindows(nErreur);
    // The last look; from here to the replacement the window is the system's alone.
    if (const Changement changement = DernierRegard(demande); changement != Changement::Aucun)
        return Change(changement);
    if (!ancien) {
        if (!MoveFileExW(nouveau.sChemin.c_str(), sCible.c_str(), MOVEFILE_WRITE_THROUGH))
            return EchecWindows(GetLastError());
        nouveau.bNomme = true;
        return ConstateRemplace(sCible, demande);
    }
    ancien->ouvert.Ferme();
    if (ReplaceFileW(sCible.c_str(), nouveau.sChemin.c_str(), nullptr, 0, nullptr, nullptr)) {
        nouveau.bNomme = true;
        return ConstateRemplace(sCible, demande);
    }
    const DWORD nErreur = GetLastError();
    faits.bRenommagePermis = !RemplacementRefuse(nErreur);
    if (DecideEcriture(faits).maniere != Maniere::Renommage)
        return std::nullopt;
    return EchecWindows(nErreur);
}
