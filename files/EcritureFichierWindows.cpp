// The Windows implementation of EcritFichier, for now Qt's own replacement: every write
// is checked for its whole length, but Qt does not report a failed sync of the new file
// and keeps neither the access list nor the streams. Where the folder takes no new file,
// Qt writes the file directly, which cannot be undone.
#include "files/EcritureFichier.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr qint64 nTailleBloc = 4 * 1024 * 1024;

ResultatEcriture Echec(const QString& sRaison, bool bAnnule = false)
{
    ResultatEcriture resultat;
    resultat.sRaison = sRaison;
    resultat.bAnnule = bAnnule;
    return resultat;
}

} // namespace

ResultatEcriture EcritFichier(const DemandeEcriture& demande)
{
    const QFileInfo info(demande.sChemin);
    if (info.exists() && !info.isWritable())
        return Echec(QStringLiteral("fichier en lecture seule"));
    QSaveFile fichier(demande.sChemin);
    fichier.setDirectWriteFallback(true);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Echec(fichier.errorString());
    const char* p = reinterpret_cast<const char*>(demande.pOctets);
    for (qint64 nEcrits = 0; nEcrits < demande.nTaille;) {
        const qint64 nBloc = std::min(nTailleBloc, demande.nTaille - nEcrits);
        if (fichier.write(p + nEcrits, nBloc) != nBloc) {
            fichier.cancelWriting();
            return Echec(fichier.errorString());
        }
        nEcrits += nBloc;
        if (demande.suivi.avance && !demande.suivi.avance(nEcrits, demande.nTaille)) {
            fichier.cancelWriting();
            return Echec(QStringLiteral("enregistrement annulé"), true);
        }
    }
    return fichier.commit() ? ResultatEcriture() : Echec(fichier.errorString());
}
