#include "app/Form1.h"

#include "files/LectureFichier.h"
#include "platform/PointeurOccupe.h"
#include "platform/Progression.h"

#include <optional>

namespace {

QString MessageEchecOuverture(const QString& sTitre, const QString& sRaison)
{
    return QStringLiteral("Impossible d'ouvrir « %1 » : %2.").arg(sTitre, sRaison);
}

} // namespace

void Form1::OuvreFichier()
{
    if (DemandeEnregistrement() == Suite::Arreter)
        return;
    cdg.Prepare(QStringLiteral("Ouvrir"), QStringLiteral("Tous les fichiers (*.*)|*.*"));
    if (!cdg.ShowOpen() || cdg.FileName.isEmpty())
        return;
    const QString sChemin = cdg.FileName;
    const QString sTitre = cdg.FileTitle();

    std::optional<PointeurOccupe> pointeur(std::in_place);
    Progression progression(this, QStringLiteral("Lecture de « %1 »…").arg(sTitre), nDelaiProgression);
    Lecture lecture = LitFichier(sChemin, progression.Suivi());
    progression.Termine();
    if (!lecture.Reussie()) {
        pointeur.reset();
        // The user's cancel needs no message: the document is as it was.
        if (!progression.Annulee())
            plateforme.messages.MontreErreur(this, MessageEchecOuverture(sTitre, lecture.sRaison),
                                             QStringLiteral("Byteloupe"));
        return;
    }
    // The document replaced, the view follows it (view/SuitDocument.cpp).
    doc.Charge(std::move(lecture.tOctets), sTitre, ConnaitFichier(sChemin, lecture.identite, false));
}
