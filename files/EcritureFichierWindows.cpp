#include "files/EcritureFichier.h"

#include "files/EcritureWindows.h"
#include "files/RaisonSysteme.h"
#include "files/RemplacementWindows.h"
#include "files/SurPlaceWindows.h"
#include "files/SystemeWindows.h"

#include <cerrno>

namespace {

// Why an existing file on a disk may not be written, or an empty text. An administrator
// may write a read-only file, so it is refused on its attribute alone.
QString RefusDe(const BY_HANDLE_FILE_INFORMATION& info)
{
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return RaisonSysteme(EISDIR);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return QStringLiteral("fichier en lecture seule");
    return {};
}

HANDLE OuvrePourEcrire(const std::wstring& sChemin, DWORD nAcces = 0)
{
    return CreateFileW(sChemin.c_str(), GENERIC_READ | GENERIC_WRITE | nAcces,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Opened for writing, and for deletion when that is allowed: a file that another
// program holds without sharing its deletion, or whose deletion is denied, cannot be
// replaced (ReplaceFileW would fail, and Wine's leaves a file of its own behind).
HANDLE OuvrePourRemplacer(const std::wstring& sChemin, FaitsEcriture& faits)
{
    const HANDLE h = OuvrePourEcrire(sChemin, DELETE);
    const DWORD nErreur = GetLastError();
    faits.bRenommagePermis = h != INVALID_HANDLE_VALUE;
    if (faits.bRenommagePermis || (nErreur != ERROR_SHARING_VIOLATION && nErreur != ERROR_ACCESS_DENIED))
        return h;
    return OuvrePourEcrire(sChemin);
}

// The two identities are of one file, changed or not (the one comparison).
bool MemeFichier(const IdentiteFichier& a, const IdentiteFichier& b)
{
    return EstLeMemeFichier(CompareFichiers(a, b));
}

// The file is opened for writing (which proves that it may be written) and must still
// be the one looked at; it is replaced by a new one when that keeps everything, else
// written in place.
ResultatEcriture EcritExistant(const std::wstring& sChemin, const IdentiteFichier& vue, const DemandeEcriture& demande)
{
    FaitsEcriture faits;
    Poignee fichier(OuvrePourRemplacer(sChemin, faits));
    IdentiteFichier ouvert;
    BY_HANDLE_FILE_INFORMATION info;
    if (!fichier.Valide() || !IdentiteDeLaPoignee(fichier.h, ouvert, &info))
        return EchecWindows(GetLastError());
    if (!MemeFichier(ouvert, vue))
        return Echec(QStringLiteral("le fichier a été remplacé pendant l'enregistrement"));
    faits.nLiens = info.nNumberOfLinks;
    NoteLecture(ouvert, demande, faits);
    if (DecideEcriture(faits).maniere == Maniere::Renommage) {
        const Ancien ancien{fichier, info.dwFileAttributes};
        if (std::optional<ResultatEcriture> r = RemplaceParNouveau(sChemin, &ancien, demande, faits)) {
            r->decision = DecideEcriture(faits);
            return *r;
        }
    }
    // The replacement closed the file before it was refused: opened again, it must
    // still be the same.
    if (!fichier.Valide()) {
        fichier.h = OuvrePourEcrire(sChemin);
        if (!fichier.Valide() || !IdentiteDeLaPoignee(fichier.h, ouvert))
            return EchecWindows(GetLastError());
        if (!MemeFichier(ouvert, vue))
            return Echec(QStringLiteral("le fichier a été remplacé pendant l'enregistrement"));
    }
    const Decision decision = DecideEcriture(faits);
    ResultatEcriture resultat = EcritSurPlace(fichier.h, ouvert, demande, decision.maniere);
    // What the file is now, for the next save, also when it may be incomplete.
    IdentiteFichier laissee;
    const bool bLaissee = IdentiteEcrite(fichier.h, CheminWindows(demande.sChemin), laissee);
    if (const DWORD nErreur = fichier.Ferme(); nErreur != 0 && resultat.Reussi())
        resultat = EchecWindows(nErreur, true);
    if (bLaissee && resultat.bPeutEtreIncomplet)
        resultat.identite = laissee;
    resultat.decision = decision;
    return resultat;
}

} // namespace

ResultatEcriture EcritFichier(const DemandeEcriture& demande)
{
    std::wstring sChemin = CheminWindows(demande.sChemin);
    // A handle that only reads attributes: the system follows the links, and nothing is
    // opened that could act (a device, a pipe).
    Poignee attributs(OuvrePourAttributs(sChemin));
    if (!attributs.Valide()) {
        const DWORD nErreur = GetLastError();
        if (nErreur != ERROR_FILE_NOT_FOUND)
            return EchecWindows(nErreur);
        FaitsEcriture faits;
        return RemplaceParNouveau(sChemin, nullptr, demande, faits).value_or(EchecWindows(ERROR_ACCESS_DENIED));
    }
    // Only a file on a disk is written: a replacement would put a file in the place of
    // a device or a pipe.
    if (GetFileType(attributs.h) != FILE_TYPE_DISK)
        return Echec(QStringLiteral("ce n'est pas un fichier ordinaire"));
    IdentiteFichier vue;
    BY_HANDLE_FILE_INFORMATION info;
    if (!IdentiteDeLaPoignee(attributs.h, vue, &info))
        return EchecWindows(GetLastError());
    if (QString sRaison = RefusDe(info); !sRaison.isEmpty())
        return Echec(sRaison);
    attributs.Ferme();
    // A link's target is written, the link kept.
    NoteLien(sChemin, vue);
    if (vue.bLien && !vue.sLien.isEmpty())
        sChemin = vue.sLien.toStdWString();
    return EcritExistant(sChemin, vue, demande);
}
