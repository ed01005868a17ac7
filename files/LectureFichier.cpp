#include "files/LectureFichier.h"

#include "files/LectureTranches.h"
#include "files/NomRepresentable.h"
#include "files/RaisonSysteme.h"
#include "files/SystemeLecture.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr qint64 nTailleMax = std::numeric_limits<std::int32_t>::max();

Lecture Echec(const QString& sRaison)
{
    Lecture lecture;
    lecture.sRaison = sRaison;
    return lecture;
}

QString RaisonTropVolumineux()
{
    // Narrow no-break spaces group the digits, so that a message box never breaks the number.
    return QStringLiteral("fichier trop volumineux (2\u202F147\u202F483\u202F647 octets au plus)");
}

// Only a regular file is read; an empty text when it is one.
QString RaisonDeRefus(GenreFichier genre)
{
    switch (genre) {
    case GenreFichier::Ordinaire: return {};
    case GenreFichier::Dossier: return RaisonSysteme(EISDIR);
    default: return QStringLiteral("ce n'est pas un fichier ordinaire");
    }
}

Lecture Echec(const BilanLecture& bilan)
{
    switch (bilan.fin) {
    case BilanLecture::Fin::Lue: break;
    case BilanLecture::Fin::Annulee: return Echec(QStringLiteral("lecture annulée"));
    case BilanLecture::Fin::Raccourcie: return Echec(QStringLiteral("le fichier a raccourci pendant la lecture"));
    case BilanLecture::Fin::ErreurSysteme: return Echec(RaisonSysteme(bilan.nErreur));
    }
    return {};
}

// The system's size is trusted only where it can be: /proc reports 0 for files that hold
// text, /sys a page for files that hold a few bytes. Below one block, reading to the end
// costs no more than reading the size reported, and threads would not help.
bool LitJusquALaFin(qint64 nTailleAnnoncee)
{
    return nTailleAnnoncee < nTailleBlocLecture;
}

// Reads from the start until the file ends, into blocks gathered into the document's
// buffer at the end: its length is known only then.
Lecture LitToutLeFichier(const FichierSysteme& fichier, const SuiviLecture& suivi)
{
    std::vector<std::unique_ptr<std::uint8_t[]>> tBlocs;
    qint64 nLus = 0;
    for (qint64 n = -1; n != 0 && nLus <= nTailleMax;) {
        if (nLus % nTailleBlocLecture == 0)
            tBlocs.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(nTailleBlocLecture));
        const qint64 nDansLeBloc = nLus % nTailleBlocLecture;
        n = fichier.LitA(tBlocs.back().get() + nDansLeBloc, nTailleBlocLecture - nDansLeBloc, nLus);
        if (n < 0)
            return Echec(BilanLecture{BilanLecture::Fin::ErreurSysteme, int(-n)});
        nLus += n;
        if (suivi && !suivi(nLus, 0))
            return Echec(BilanLecture{BilanLecture::Fin::Annulee});
    }
    if (nLus > nTailleMax)
        return Echec(RaisonTropVolumineux());
    Lecture lecture;
    lecture.tOctets = TableauOctets::Alloue(static_cast<std::int32_t>(nLus));
    for (qint64 nCopies = 0, i = 0; nCopies < nLus; nCopies += nTailleBlocLecture, ++i)
        std::memcpy(lecture.tOctets.Donnees() + nCopies, tBlocs[i].get(), std::min(nTailleBlocLecture, nLus - nCopies));
    return lecture;
}

Lecture LitLaTailleAnnoncee(const FichierSysteme& fichier, qint64 nTaille, const SuiviLecture& suivi)
{
    if (nTaille > nTailleMax)
        return Echec(RaisonTropVolumineux());
    Lecture lecture;
    lecture.tOctets = TableauOctets::Alloue(static_cast<std::int32_t>(nTaille));
    const BilanLecture bilan = LitParTranches(fichier, lecture.tOctets.Donnees(), nTaille, FilsDeLecture(), suivi);
    return bilan.fin == BilanLecture::Fin::Lue ? std::move(lecture) : Echec(bilan);
}

} // namespace

namespace {

// One read of the open file, as described before it.
Lecture LitUneFois(const FichierSysteme& fichier, const DescriptionFichier& description, const SuiviLecture& suivi)
{
    try {
        return LitJusquALaFin(description.nTaille) ? LitToutLeFichier(fichier, suivi)
                                                   : LitLaTailleAnnoncee(fichier, description.nTaille, suivi);
    } catch (const std::bad_alloc&) {
        return Echec(RaisonSysteme(ENOMEM));
    }
}

} // namespace

Lecture LitFichier(const QString& sChemin, const SuiviLecture& suivi)
{
    if (!NomRepresentable(sChemin))
        return Echec(QStringLiteral("nom de fichier non représentable"));
    FichierSysteme fichier;
    if (const int nErreur = fichier.Ouvre(sChemin))
        return Echec(RaisonSysteme(nErreur));
    DescriptionFichier description;
    if (const int nErreur = fichier.Decrit(sChemin, description))
        return Echec(RaisonSysteme(nErreur));
    if (QString sRaison = RaisonDeRefus(description.genre); !sRaison.isEmpty())
        return Echec(sRaison);
    // The file described again after the read: a read that saw it change holds bytes
    // of two contents, and is done once more; a second change refuses the file.
    for (int nEssai = 0; nEssai < 2; ++nEssai) {
        Lecture lecture = LitUneFois(fichier, description, suivi);
        if (!lecture.Reussie())
            return lecture;
        DescriptionFichier apres;
        if (const int nErreur = fichier.Decrit(sChemin, apres))
            return Echec(RaisonSysteme(nErreur));
        const bool bStable = CompareIdentite(description.identite, apres.identite) == Changement::Aucun;
        description = apres;
        if (bStable) {
            lecture.identite = apres.identite;
            NoteIncertitude(lecture.identite);
            return lecture;
        }
    }
    return Echec(QStringLiteral("le fichier a changé pendant la lecture"));
}
