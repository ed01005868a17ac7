#include "files/Ouverture.h"

#include "files/DocumentFichier.h"
#include "files/Enregistrement.h"
#include "files/LectureFichier.h"
#include "platform/DialogueFichier.h"
#include "platform/PointeurOccupe.h"
#include "platform/Progression.h"

#include <optional>

namespace {

QString MessageEchecOuverture(const QString& sTitre, const QString& sRaison)
{
    return QStringLiteral("Impossible d'ouvrir « %1 » : %2.").arg(sTitre, sRaison);
}

} // namespace

Ouverture::Ouverture(DocumentFichier& doc, DialogueFichier& cdg, Enregistrement& enregistrement,
                     const Plateforme& plateforme, const int& nDelaiProgression, QWidget* fenetre)
    : doc(doc), cdg(cdg), enregistrement(enregistrement), plateforme(plateforme), nDelaiProgression(nDelaiProgression),
      fenetre(fenetre)
{
}

void Ouverture::OuvreFichier()
{
    if (enregistrement.DemandeEnregistrement() == Enregistrement::Suite::Arreter)
        return;
    cdg.Prepare(QStringLiteral("Ouvrir"), QStringLiteral("Tous les fichiers (*.*)|*.*"));
    if (!cdg.ShowOpen() || cdg.FileName.isEmpty())
        return;
    const QString sChemin = cdg.FileName;
    const QString sTitre = cdg.FileTitle();

    std::optional<PointeurOccupe> pointeur(std::in_place);
    Progression progression(fenetre, QStringLiteral("Lecture de « %1 »…").arg(sTitre), nDelaiProgression);
    Lecture lecture = LitFichier(sChemin, progression.Suivi());
    progression.Termine();
    if (!lecture.Reussie()) {
        pointeur.reset();
        // The user's cancel needs no message: the document is as it was.
        if (!progression.Annulee())
            plateforme.messages.MontreErreur(fenetre, MessageEchecOuverture(sTitre, lecture.sRaison),
                                             QStringLiteral("Byteloupe"));
        return;
    }
    // The document replaced, the view follows it (view/VuePage.h).
    doc.Charge(std::move(lecture.tOctets), sTitre, ConnaitFichier(sChemin, lecture.identite, false));
}
