#include "files/VerificationContenu.h"
#include "document/EnsembleOffsets.h"

#include "files/SystemeLecture.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr qint64 nTailleBlocComparaison = 4 * 1024 * 1024;

qint64 Maintenant()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void AttendPasSuivant(const IdentiteFichier& identite)
{
    const qint64 nApres = std::max(identite.nModification, identite.nChangement) + identite.nGranularite;
    if (const qint64 nReste = nApres - Maintenant(); nReste >= 0)
        std::this_thread::sleep_for(std::chrono::nanoseconds(nReste + 1));
}

// The file's bytes equal the document's outside the changed offsets (sorted).
bool MemesOctets(const FichierSysteme& fichier, const std::uint8_t* pOctets, qint64 nTaille,
                 const std::vector<std::int32_t>& tModifs)
{
    const auto tampon = std::make_unique_for_overwrite<std::uint8_t[]>(nTailleBlocComparaison);
    auto modif = tModifs.begin();
    for (qint64 nDebut = 0; nDebut < nTaille; nDebut += nTailleBlocComparaison) {
        const qint64 nBloc = std::min(nTailleBlocComparaison, nTaille - nDebut);
        for (qint64 nLus = 0; nLus < nBloc;) {
            const qint64 n = fichier.LitA(tampon.get() + nLus, nBloc - nLus, nDebut + nLus);
            if (n <= 0)
                return false;
            nLus += n;
        }
        // A changed byte holds the document's value in both, whatever the file had.
        for (; modif != tModifs.end() && *modif < nDebut + nBloc; ++modif)
            tampon[*modif - nDebut] = pOctets[*modif];
        if (std::memcmp(tampon.get(), pOctets + nDebut, std::size_t(nBloc)) != 0)
            return false;
    }
    return true;
}

} // namespace

Changement VerifieContenu(const QString& sChemin, IdentiteFichier& connue, const std::uint8_t* pOctets, qint64 nTaille,
                          const EnsembleOffsets& modifs)
{
    AttendPasSuivant(connue);
    FichierSysteme fichier;
    DescriptionFichier avant, apres;
    if (fichier.Ouvre(sChemin) != 0 || fichier.Decrit(sChemin, avant) != 0)
        return CompareIdentite(connue, IdentiteActuelle(sChemin));
    if (const Changement changement = CompareIdentite(connue, avant.identite); changement != Changement::Aucun)
        return changement;
    const std::vector<std::int32_t> tModifs(modifs.begin(), modifs.end());
    if (avant.nTaille != nTaille || !MemesOctets(fichier, pOctets, nTaille, tModifs))
        return Changement::Modifie;
    if (fichier.Decrit(sChemin, apres) != 0 || CompareIdentite(connue, apres.identite) != Changement::Aucun)
        return Changement::Modifie;
    connue.bIncertaine = false;
    return Changement::Aucun;
}
